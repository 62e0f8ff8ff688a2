#pragma once

#include <string>
#include <string_view>

namespace engine {

// The key-value preference store: one JSON file ("PlayerPrefs.json") in the persistent data
// folder, read on first use and written atomically on every change. Each change is traced as
// `prefs`. A file that was read and is not a preferences object (not JSON, nested too deep, members
// other than int, float or string) is moved aside and the store starts empty. A file that could not
// be read (permissions, an I/O error, not a regular file, too large) is left alone: the store runs
// in memory for the run and never writes over it.
class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static bool HasKey(std::string_view key);

  static void SetInt(std::string_view key, int value);
  // Refuses (logs, no effect) infinity and NaN, which a JSON file cannot hold.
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
