#pragma once
// The development server as a process of its own (so that its memory can be
// read apart from the clients'), on a free loopback port with a fresh data
// folder, stopped when the object goes.
#include <string>

namespace bench_support {

class ServerProcess {
 public:
  // `settings`: the text of the server's settings file (server.json), if any.
  explicit ServerProcess(const std::string& binary, const std::string& settings = "");
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool ok() const { return port_ > 0; }
  int port() const { return port_; }
  // The server's resident memory in bytes (VmRSS).
  long ResidentBytes() const;
  // The CPU time the server has used so far (user and system), in seconds.
  double CpuSeconds() const;

 private:
  int pid_ = -1;
  int port_ = 0;
  std::string dataDir_;
};

}  // namespace bench_support
