/*
 * Runs the huntgame-server binary as a child process for the tests. ServerProcess reads the
 * child's first line through a pipe to learn its port; Stop, Kill or the destructor then ends and
 * reaps it, and pid_ becomes -1 so that later calls signal nothing. RunToExit is for a child that
 * ends by itself and collects its stderr.
 */
#include "server/server_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace huntserver::testing {

std::string BaseUrl(int port) { return "http://127.0.0.1:" + std::to_string(port); }

namespace {

pid_t Spawn(const std::vector<std::string>& args, int outFd, int errFd) {
  std::vector<std::string> all{HUNTGAME_SERVER_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(outFd, STDOUT_FILENO);
    if (errFd >= 0) dup2(errFd, STDERR_FILENO);
    execv(argv[0], argv.data());
    // Leaves without running the exit handlers copied from the test program.
    _exit(127);
  }
  return pid;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

}  // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& args) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  pid_ = Spawn(args, out[1], -1);
  // With this end left open, the read below would wait forever for a child that died silently.
  close(out[1]);
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') firstLine_ += c;
  close(out[0]);
  const auto colon = firstLine_.rfind(':');
  // Any other first line leaves the port at 0.
  if (firstLine_.rfind("listening on http://", 0) == 0 && colon != std::string::npos)
    port_ = std::stoi(firstLine_.substr(colon + 1));
}

ServerProcess::~ServerProcess() {
  // Taken before Stop clears pid_; a server already stopped isn't judged again.
  const bool running = pid_ > 0 && port_ > 0;
  const int status = Stop();
  // A crash or a sanitizer report in the server fails the test that ran it.
  if (running && status != 0) ADD_FAILURE() << "huntgame-server ended with status " << status;
}

int ServerProcess::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, &status_, 0);
    pid_ = -1;
  }
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

void ServerProcess::Kill() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
    pid_ = -1;
  }
}

ExitResult RunToExit(const std::vector<std::string>& args) {
  int err[2];
  int out[2];
  if (pipe(err) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
  const pid_t pid = Spawn(args, out[1], err[1]);
  close(err[1]);
  close(out[1]);
  ExitResult result;
  // Drained before waitpid, since a full pipe would block the child.
  result.stderrText = ReadAll(err[0]);
  close(err[0]);
  ReadAll(out[0]);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace huntserver::testing
