/*
 * Holds the process-wide settings and requests of the app: data folder, quit flag, frame rate and
 * the programs started to open links. OpenURL checks an address, records it in the trace and,
 * outside headless runs, spawns the opener and remembers its process id. ReapOpeners later
 * collects the ended ones, so it has to keep being called or they stay behind as zombies.
 */
#include "engine/core/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/core/data_folder.h"
#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"
#include "engine/core/trace.h"

extern char** environ;

namespace engine {
namespace {

const ResetHook kResetRunFlags{"Application run flags", &Application::ResetForRun};

// Empty means no folder has been chosen yet; persistentDataPath then fills in the default.
std::string& DataPath() {
  static std::string path;
  return path;
}

std::vector<pid_t>& Openers() {
  static std::vector<pid_t> openers;
  return openers;
}

std::string& OpenerProgram() {
  static std::string program = "xdg-open";
  return program;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char ch = text[i];
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (ch != prefix[i]) return false;
  }
  return true;
}

// A variable that is set but empty counts as unset. With only HOME=/home/player, the base is
// /home/player/.local/share.
std::string DefaultDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/share";
  } else {
    base = "/tmp";
  }
  return base + "/hollowpine/huntgame";
}

}  // namespace

// The default is worked out once, so later changes to the environment have no effect. If the
// folder cannot be created the path is kept, and the error is logged only that once.
const std::string& Application::persistentDataPath() {
  auto& path = DataPath();
  if (path.empty()) {
    path = DefaultDataPath();
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) Debug::LogError(fmt::format("Cannot create the data folder {}: {}", path, error.message()));
  }
  return path;
}

bool Application::SetPersistentDataPath(std::string path, std::string& error) {
  if (!ValidateDataFolder(path, error)) return false;
  DataPath() = std::move(path);
  return true;
}

void Application::SetPersistentDataPath(std::string path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) Debug::LogError(fmt::format("Cannot create the data folder {}: {}", path, error.message()));
  DataPath() = std::move(path);
}

bool Application::IsOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > 2048 || url.front() == '-') return false;
  if (!StartsWithIgnoringCase(url, "http://") && !StartsWithIgnoringCase(url, "https://")) return false;
  // unsigned char keeps bytes from 0x80 up, such as UTF-8 text, from comparing as negative and
  // being refused as control characters.
  for (unsigned char ch : url) {
    if (ch <= 0x20 || ch == 0x7F) return false;
  }
  return true;
}

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Debug::LogWarning(
        fmt::format("Refused to open an address that is not a plain web link ({} characters).", url.size()));
    return false;
  }
  // Comes before the headless return and the spawn, so the trace also holds addresses that no
  // program was started for.
  if (Trace::Enabled()) Trace::Emit("open_url", {{"url", url}});
  if (headless_) return true;
  ReapOpeners();
  std::string program = OpenerProgram();
  // argv needs writable, null-terminated strings, and a string_view promises neither.
  std::string argument(url);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, hence the test on its result and not on errno.
  // Success means the opener started, not that a page was shown.
  if (int failure = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); failure != 0) {
    Debug::LogWarning(fmt::format("Cannot start {} to open the address: {}", program,
                                  std::error_code(failure, std::generic_category()).message()));
    return false;
  }
  // A slow opener must not hold up the frame; it is collected by a later ReapOpeners.
  Openers().push_back(pid);
  return true;
}

// Waits on each remembered id and not on -1, so other child processes keep their exit status for
// whoever started them. A result of 0 means still running, and the id stays listed.
void Application::ReapOpeners() {
  auto& openers = Openers();
  std::erase_if(openers, [](pid_t pid) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    // ECHILD: someone else collected it; it is gone either way.
    return done == pid || (done < 0 && errno != EINTR);
  });
}

int Application::runningOpeners() { return static_cast<int>(Openers().size()); }

void Application::SetUrlOpener(std::string program) { OpenerProgram() = std::move(program); }

void Application::Quit() {
  // The flag check limits the trace to one quit event per run, however often this is called.
  if (!quit_requested_ && Trace::Enabled()) Trace::Emit("quit");
  quit_requested_ = true;
}

void Application::SetTargetFrameRate(int fps) { target_frame_rate_ = fps; }

// Editor mode, headless mode, the data folder and the opener program carry over to the next run.
void Application::ResetForRun() {
  quit_requested_ = false;
  target_frame_rate_ = -1;
}

}  // namespace engine
