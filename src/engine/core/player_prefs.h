#pragma once

#include <string>
#include <string_view>

namespace engine {

// The key-value preference store: one JSON file ("PlayerPrefs.json") in the persistent data
// folder, read on first use and written atomically on every change. Each change is traced as
// `prefs`. A file that cannot be read back is moved aside and the store starts empty.
class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static bool HasKey(std::string_view key);

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Changes are already on disk; kept for callers that ask for it.
  static void Save();

  static std::string FilePath();
  // Forgets what was read, so the next access reads the file again (new data folder, tests).
  static void Unload();
};

}  // namespace engine
