#pragma once
// Runs the real huntgame-server binary for a test and stops it at the end.

#include <sys/types.h>
#include <string>
#include <vector>

namespace huntserver::testing {

// Where the game and the clients reach a server on loopback at `port`.
std::string BaseUrl(int port);

class ServerProcess {
 public:
  // Starts the server with `args` after the binary name; reads its first stdout line.
  explicit ServerProcess(const std::vector<std::string>& args);
  ~ServerProcess();  // SIGTERM, then wait; a failing end fails the test
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  std::string baseUrl() const { return BaseUrl(port_); }
  const std::string& firstLine() const { return firstLine_; }
  // Sends SIGTERM and waits; the exit status (or -1 when killed by a signal).
  int Stop();
  // SIGKILL and wait: gone mid-answer, closing nothing of its own.
  void Kill();

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string firstLine_;
  int status_ = 0;
};

struct ExitResult {
  int code = -1;
  std::string stderrText;
};

// Runs the server with `args` to its end (for start-up failures).
ExitResult RunToExit(const std::vector<std::string>& args);

}  // namespace huntserver::testing
