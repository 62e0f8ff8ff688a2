/*
 * Copies text to the desktop clipboard by feeding it to a helper process. CopyToClipboard spawns
 * the program with one end of a socket pair as its standard input, writes the text, closes its own
 * end so the child sees the end of input, and records the pid with the callback. An input-phase
 * hook then polls the tracked children without blocking and hands each callback its result.
 * Failures before a child is running go through PostAnswer instead, so on both paths the callback
 * runs after the call has returned.
 */
#include "packages/native_services/clipboard.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"
#include "engine/core/world.h"
#include "packages/native_services/main_thread_queue.h"

extern char** environ;

namespace native_services::detail {
namespace {

struct Copier {
  pid_t pid;
  std::function<void(bool)> done;
};

struct Copiers {
  std::string program;
  std::vector<Copier> running;
  // 0 while no hook is installed.
  int hook = 0;

  // Copiers read the text and then leave a child behind to own the selection, so they end soon.
  void Collect() {
    // Callbacks are moved out and run after the erase, since one may call CopyToClipboard and push
    // to `running` while it is being walked.
    std::vector<std::pair<std::function<void(bool)>, bool>> finished;
    std::erase_if(running, [&](Copier& copier) {
      int status = 0;
      pid_t result = waitpid(copier.pid, &status, WNOHANG);
      // 0 means the child still runs, so the entry is kept for the next frame. An error other than
      // EINTR drops it as not copied.
      if (result == 0 || (result < 0 && errno == EINTR)) return false;
      bool copied = result == copier.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (!copied) engine::Debug::LogWarning("Share: the clipboard program did not take the text.");
      finished.emplace_back(std::move(copier.done), copied);
      return true;
    });
    for (auto& [done, copied] : finished) done(copied);
    // Checked after the callbacks, as one of them may have started a copier that still needs the
    // hook.
    if (running.empty() && hook != 0) {
      engine::World::Get().RemoveHook(hook);
      hook = 0;
    }
  }
};

Copiers& TheCopiers() {
  static Copiers copiers;
  return copiers;
}

// The run's end forgets the callbacks; children that have ended are collected, and one still
// running is left to the system rather than waited for.
const engine::ResetHook kForgetClipboardOnReset{"native_services clipboard", [] {
                                                  auto& copiers = TheCopiers();
                                                  for (auto& copier : copiers.running)
                                                    waitpid(copier.pid, nullptr, WNOHANG);
                                                  copiers.running.clear();
                                                  if (copiers.hook != 0) engine::World::Get().RemoveHook(copiers.hook);
                                                  copiers.hook = 0;
                                                }};

std::vector<std::string> CopierCommand() {
  // A program set by SetClipboardProgram wins and gets no arguments. A WAYLAND_DISPLAY that is set
  // but empty counts as unset.
  const std::string& program = TheCopiers().program;
  if (!program.empty()) return {program};
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland) return {"wl-copy"};
  return {"xclip", "-selection", "clipboard"};
}

void Answer(std::function<void(bool)> done, bool copied) {
  PostAnswer([done = std::move(done), copied] { done(copied); });
}

// Writes all of `text` to the socket; no SIGPIPE if the copier has gone.
bool SendAll(int fd, std::string_view text) {
  while (!text.empty()) {
    // A send may take part of the text: if 4 of 10 bytes go, the next pass sends the other 6.
    ssize_t sent = send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    text.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

}  // namespace

void CopyToClipboard(std::string_view text, std::function<void(bool copied)> done) {
  if (text.size() > kMaxClipboardBytes) {
    engine::Debug::LogWarning(fmt::format("Share: {} bytes is too long for the clipboard.", text.size()));
    Answer(std::move(done), false);
    return;
  }
  int sockets[2];
  // Close-on-exec keeps the parent's end out of the child, which would otherwise hold its own
  // input open and never see it end. The copy made by dup2 does not carry the flag.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
    engine::Debug::LogWarning(fmt::format("Share: no channel to the clipboard program: {}",
                                          std::error_code(errno, std::generic_category()).message()));
    Answer(std::move(done), false);
    return;
  }
  std::vector<std::string> command = CopierCommand();
  std::vector<char*> argv;
  // These pointers reach into `command`, which must stay unchanged until the spawn returns.
  for (auto& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
  pid_t pid = 0;
  int failure = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this copy left open, sending to a child that has died would not fail.
  close(sockets[1]);
  if (failure != 0) {
    close(sockets[0]);
    engine::Debug::LogWarning(fmt::format("Share: cannot start {} to copy the text: {}", command[0],
                                          std::error_code(failure, std::generic_category()).message()));
    Answer(std::move(done), false);
    return;
  }
  // Logged but not answered here: the child's exit status decides what `done` hears.
  if (!SendAll(sockets[0], text)) engine::Debug::LogWarning("Share: the clipboard program stopped reading.");
  close(sockets[0]);

  auto& copiers = TheCopiers();
  copiers.running.push_back({pid, std::move(done)});
  if (copiers.hook == 0) {
    copiers.hook = engine::World::Get().AddHook(engine::World::Phase::Input, [] { TheCopiers().Collect(); });
  }
}

void SetClipboardProgram(std::string program) { TheCopiers().program = std::move(program); }

}  // namespace native_services::detail
