/*
 * Starts a server binary as a child process with its data in a fresh temporary directory, passes
 * it port 0 and learns the real port from the line the child prints. The destructor terminates and
 * reaps the child before it deletes that directory. CPU time and memory are read from the child's
 * entries under /proc.
 */
#include "bench/support/ServerProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

extern char** environ;

namespace bench_support {

ServerProcess::ServerProcess(const std::string& binary, const std::string& settings) {
  char pattern[] = "/tmp/hotel-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return;
  dataDir_ = pattern;
  if (!settings.empty()) std::ofstream(dataDir_ + "/server.json") << settings;
  int out[2];
  if (::pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end. The parent closes its own copy after
  // the spawn, or the reading loop would never see end of file if the child exited early.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string dataArg = dataDir_;
  char* argv[] = {const_cast<char*>(binary.c_str()), const_cast<char*>("--port"), const_cast<char*>("0"),
                  const_cast<char*>("--data"), dataArg.data(), nullptr};
  const int spawned = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    pid_ = -1;
    ::close(out[0]);
    return;
  }
  FILE* in = ::fdopen(out[0], "r");
  char line[256];
  while (in && std::fgets(line, sizeof line, in)) {
    const std::string text = line;
    // The last colon counts: "listening on host:7350" gives 7350, whatever colons come earlier in
    // the line.
    const size_t colon = text.rfind(':');
    if (text.find("listening on") != std::string::npos && colon != std::string::npos) {
      port_ = std::atoi(text.c_str() + colon + 1);
      break;
    }
  }
  if (in) std::fclose(in);
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  std::error_code ec;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

double ServerProcess::CpuSeconds() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Fields after the command name, which ends with ')': state is field 3, utime 14, stime 15.
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  // Starts past the parenthesis and the space after it, so the first word read is field 3. Both
  // times are in clock ticks: 250 ticks at 100 per second make 2.5 seconds.
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

long ServerProcess::ResidentBytes() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      // The kernel reports this value in kB, so 2048 becomes 2097152 bytes.
      return value * 1024;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

}  // namespace bench_support
