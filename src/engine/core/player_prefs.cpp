/*
 * Keeps preferences in memory as one JSON object backed by a file. The first access loads and
 * checks the file; getters then read memory, while setters and deletes change memory and rewrite
 * the whole file at once. If the file cannot be read, or is damaged and cannot be moved aside,
 * writing stays off until the state is unloaded, though values still change in memory.
 */
#include "engine/core/player_prefs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/bounded_json.h"
#include "engine/core/debug.h"
#include "engine/core/files.h"
#include "engine/core/instance_registry.h"
#include "engine/core/trace.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

struct PrefsState {
  // Empty means not loaded yet, which differs from a loaded store with no members.
  std::optional<Json> values;
  // False when the file on disk could not be read (or moved aside): it is kept, never written over.
  bool writable = true;
};

PrefsState& PrefsData() {
  static PrefsState state;
  return state;
}

// Why a parsed file is not a preferences object, or nullopt when it is one. Members must read back
// as what the setters write: an int, a float or a string.
std::optional<std::string> ProblemWith(const Json& parsed) {
  if (!parsed.is_object()) return "it is not an object";
  for (auto& [key, value] : parsed.items()) {
    if (value.is_string()) continue;
    // Tested before the signed case because is_number_integer is also true for unsigned values:
    // 18446744073709551615 read as int64 would become -1 and pass the range check.
    if (value.is_number_unsigned()) {
      if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        return "an integer member is out of range";
      }
    } else if (value.is_number_integer()) {
      auto number = value.get<std::int64_t>();
      if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return "an integer member is out of range";
      }
    } else if (value.is_number_float()) {
      // Written as a negated <= so that NaN is refused as well as values such as 1e39, too large
      // for a float.
      if (!(std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()))
        return "a number member is out of range";
    } else {
      return "a member is not an int, a float or a string";
    }
  }
  return std::nullopt;
}

void Load(PrefsState& state) {
  // Set before any early return, so each way out leaves a usable store. A missing file is no
  // problem: writing stays on and the first change saves.
  state.values = Json::object();
  state.writable = true;
  std::string path = PlayerPrefs::FilePath();
  auto read = files::ReadBounded(path);
  if (read.status == files::ReadStatus::Missing) return;
  if (!read) {
    state.writable = false;
    Debug::LogWarning(fmt::format(
        "Preferences file {} cannot be read ({}); it is left as it is and changes in this run are not saved.", path,
        read.error));
    return;
  }
  std::string problem;
  if (auto parsed = json::ParseBounded(read.bytes, problem)) {
    // One bad member condemns the whole file: {"a": 1, "b": true} is set aside, and "a" is not
    // kept.
    auto shape_problem = ProblemWith(*parsed);
    if (!shape_problem) {
      state.values = std::move(*parsed);
      return;
    }
    problem = *shape_problem;
  }
  // Must happen before anything is saved, since the next write goes to this same path and would
  // replace the damaged file.
  auto aside = files::MoveAside(path);
  if (!aside) {
    state.writable = false;
    Debug::LogWarning(fmt::format(
        "Preferences file {} is damaged ({}) and could not be moved aside; it is left as it is and changes in this "
        "run are not saved.",
        path, problem));
    return;
  }
  Debug::LogWarning(
      fmt::format("Preferences file {} is damaged ({}); moved to {} and started empty.", path, problem, *aside));
}

// The getters, setters and deletes come through here, so the load has happened before they touch a
// value.
Json& Store() {
  auto& state = PrefsData();
  if (!state.values) Load(state);
  return *state.values;
}

// Saves the whole store; key and value only feed the trace, which is emitted even when the write
// was skipped or failed. Callers must have gone through Store() first, because writable is read
// before this function calls it and is only settled by the load. After a failed write the change
// stays in memory and goes out with the next successful one.
void Persist(std::string_view key, const Json& value) {
  std::string path = PlayerPrefs::FilePath();
  if (PrefsData().writable) {
    // Text that is not UTF-8 is written replaced rather than failing every later write.
    std::string text = Store().dump(2, ' ', false, Json::error_handler_t::replace);
    if (auto error = files::WriteAtomic(path, text)) {
      Debug::LogError(fmt::format("Cannot write preferences to {}: {}", path, error.message()));
    }
  }
  if (Trace::Enabled()) Trace::Emit("prefs", {{"key", key}, {"value", value}});
}

}  // namespace

std::string PlayerPrefs::FilePath() { return files::Join(Application::persistentDataPath(), "PlayerPrefs.json"); }

// Returns to the not-loaded state with writing on again. Changes that never reached the disk are
// lost.
void PlayerPrefs::Unload() { PrefsData() = {}; }
// A new run reads the file again.
const ResetHook kUnloadOnReset{"PlayerPrefs", &PlayerPrefs::Unload};

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
  auto& store = Store();
  auto it = store.find(key);
  // A member stored as a float gives the fallback, not a rounded value. The cast cannot overflow:
  // SetInt takes an int and the load checks the range.
  return it != store.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
  auto& store = Store();
  auto it = store.find(key);
  // Accepts integers too, so a value set with SetInt(key, 3) reads as 3.0 here.
  return it != store.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  auto& store = Store();
  auto it = store.find(key);
  return it != store.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Store().contains(key); }

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Store()[std::string(key)] = value;
  Persist(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  // JSON has no infinity or NaN: written, it would come back as null and damage the whole file.
  if (!std::isfinite(value)) {
    Debug::LogWarning(fmt::format("Preference '{}' not set: {} is not a finite number.", key, value));
    return;
  }
  Store()[std::string(key)] = value;
  Persist(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store()[std::string(key)] = value;
  Persist(key, value);
}

// Deleting an absent key changes nothing in memory but still rewrites the file.
void PlayerPrefs::DeleteKey(std::string_view key) {
  Store().erase(std::string(key));
  Persist(key, nullptr);
}

void PlayerPrefs::DeleteAll() {
  Store() = Json::object();
  // The "*" goes only to the trace; the file receives the empty object.
  Persist("*", nullptr);
}

// Nothing is left to do here, as each change is written when it is made.
void PlayerPrefs::Save() {}

}  // namespace engine
