#include "engine/core/player_prefs.h"

#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/files.h"
#include "engine/core/instance_registry.h"
#include "engine/core/trace.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

std::optional<Json>& Cache() {
  static std::optional<Json> cache;
  return cache;
}

Json& Store() {
  auto& cache = Cache();
  if (cache) return *cache;
  cache = Json::object();
  std::string path = PlayerPrefs::FilePath();
  if (auto text = files::ReadAll(path)) {
    auto parsed = Json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
      cache = std::move(parsed);
    } else {
      auto aside = files::MoveAside(path);
      Debug::LogWarning(fmt::format("Preferences file {} could not be read; moved to {} and started empty.",
                                    path, aside.value_or("(could not move)")));
    }
  }
  return *cache;
}

void Persist(std::string_view key, const Json& value) {
  std::string path = PlayerPrefs::FilePath();
  // Text that is not UTF-8 is written replaced rather than failing every later write.
  std::string text = Store().dump(2, ' ', false, Json::error_handler_t::replace);
  if (auto error = files::WriteAtomic(path, text)) {
    Debug::LogError(fmt::format("Cannot write preferences to {}: {}", path, error.message()));
  }
  if (Trace::Enabled()) Trace::Emit("prefs", {{"key", key}, {"value", value}});
}

}  // namespace

std::string PlayerPrefs::FilePath() {
  return files::Join(Application::persistentDataPath(), "PlayerPrefs.json");
}

void PlayerPrefs::Unload() { Cache().reset(); }
// A new run reads the file again.
const ResetHook kUnloadOnReset{"PlayerPrefs", &PlayerPrefs::Unload};

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
  auto& store = Store();
  auto it = store.find(key);
  return it != store.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
  auto& store = Store();
  auto it = store.find(key);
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
  Store()[std::string(key)] = value;
  Persist(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store()[std::string(key)] = value;
  Persist(key, value);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  Store().erase(std::string(key));
  Persist(key, nullptr);
}

void PlayerPrefs::DeleteAll() {
  Store() = Json::object();
  Persist("*", nullptr);
}

void PlayerPrefs::Save() {}

}  // namespace engine
