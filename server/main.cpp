// hotel_server: the development game server (see server/README.md).
#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>

#include "server/GameServer.h"

// Exits with 0 after the help text or a stop by signal, 1 when starting the server throws, and 2
// for a bad command line or settings file.
int main(int argc, char** argv) {
  using DevServer::ServerOptions;
  auto parsed = ServerOptions::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.help) {
    std::cout << ServerOptions::Usage();
    return 0;
  }
  if (!parsed.error.empty()) {
    std::cerr << "hotel_server: " << parsed.error << "\n" << ServerOptions::Usage();
    return 2;
  }
  ServerOptions options = parsed.options;
  std::string error;
  if (!options.LoadSettingsFile(error)) {
    std::cerr << "hotel_server: " << error << "\n";
    return 2;
  }
  // Loading the file changed only the copy, so parsed.options still has the roles as given on the
  // command line; devices named only in the file keep theirs.
  for (const auto& [device, role] : parsed.options.roles) options.roles[device] = role;  // the command line wins

  // The signals are taken by sigwait below, so every thread must block them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // A new thread inherits the mask of the one that creates it, so this comes before the server is
  // made. In a thread without the mask, SIGINT would end the process before Stop() could run.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  DevServer::GameServer server(options);
  try {
    const int port = server.Start();
    std::cout << "hotel_server listening on 127.0.0.1:" << port << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "hotel_server: " << e.what() << "\n";
    return 1;
  }
  int received = 0;
  sigwait(&signals, &received);
  server.Stop();
  return 0;
}
