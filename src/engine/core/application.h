#pragma once

#include <string>
#include <string_view>

namespace engine {

// The running app: its data folder, identity, and requests to the system.
class Application {
 public:
  // Where the player's data lives: $XDG_DATA_HOME/hollowpine/huntgame unless overridden
  // (`--data-dir`). Created on first use.
  static const std::string& persistentDataPath();
  // Uses `path` when it can hold the player's data (ValidateDataFolder); otherwise keeps the current
  // folder and returns false with `error` set, so the caller can stop instead of writing elsewhere.
  [[nodiscard]] static bool SetPersistentDataPath(std::string path, std::string& error);
  // For tests and tools: logs an unusable folder and uses it anyway.
  static void SetPersistentDataPath(std::string path);

  static std::string productName() { return "Hunting Season"; }
  static std::string version() { return "0.1.0"; }

  // Opens an http or https address (scheme in any case) in the system browser: no leading '-', no
  // control or space characters, at most 2048 characters. Handed to the opener (xdg-open) as one
  // argument, never through a shell, and not waited for; headless runs only record it. Returns
  // false (and logs) for a refused address or an opener that cannot be started.
  static bool OpenURL(std::string_view url);
  static bool IsOpenableUrl(std::string_view url);
  // Collects openers that have ended, without waiting; OpenURL calls it too. Call it once a frame.
  static void ReapOpeners();
  // Openers started and not yet collected.
  static int runningOpeners();
  // The program OpenURL starts (looked up on PATH unless it holds a '/'); tests put a stand-in here.
  static void SetUrlOpener(std::string program);

  // Asks the main loop to end after this frame.
  static void Quit();
  static bool quitRequested() { return quit_requested_; }

  static int targetFrameRate() { return target_frame_rate_; }
  static void SetTargetFrameRate(int fps);

  // The development build's shortcuts (`--editor`).
  static bool isEditor() { return is_editor_; }
  static void SetEditor(bool editor) { is_editor_ = editor; }
  static bool isMobilePlatform() { return false; }

  // Headless runs have no browser or window.
  static bool isHeadless() { return headless_; }
  static void SetHeadless(bool headless) { headless_ = headless; }

  static void ResetForRun();

 private:
  static inline bool quit_requested_ = false;
  static inline int target_frame_rate_ = -1;
  static inline bool is_editor_ = false;
  static inline bool headless_ = false;
};

}  // namespace engine
