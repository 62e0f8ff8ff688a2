#include "engine/core/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/trace.h"

extern char** environ;

namespace engine {
namespace {

std::string& DataPath() {
  static std::string path;
  return path;
}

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

void Application::SetPersistentDataPath(std::string path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) Debug::LogError(fmt::format("Cannot create the data folder {}: {}", path, error.message()));
  DataPath() = std::move(path);
}

bool Application::IsOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > 2048 || url.front() == '-') return false;
  if (!url.starts_with("http://") && !url.starts_with("https://")) return false;
  for (unsigned char ch : url) {
    if (ch <= 0x20 || ch == 0x7F) return false;
  }
  return true;
}

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Debug::LogWarning(fmt::format("Refused to open an address that is not a plain web link ({} characters).",
                                  url.size()));
    return false;
  }
  if (Trace::Enabled()) Trace::Emit("open_url", {{"url", url}});
  if (headless_) return true;
  std::string argument(url);
  char program[] = "xdg-open";
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Debug::LogWarning("Cannot start xdg-open to open the address.");
    return false;
  }
  // xdg-open returns quickly; reap it so no zombie is left.
  int status = 0;
  waitpid(pid, &status, 0);
  return true;
}

void Application::Quit() {
  if (!quit_requested_ && Trace::Enabled()) Trace::Emit("quit");
  quit_requested_ = true;
}

void Application::SetTargetFrameRate(int fps) { target_frame_rate_ = fps; }

void Application::ResetForRun() {
  quit_requested_ = false;
  target_frame_rate_ = -1;
}

}  // namespace engine
