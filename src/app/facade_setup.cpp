/*
 * Sets the game manager's public fields from a JSON object, one key at a time. ApplyFacade matches
 * the key to a field, and SetInt or SetEnum checks the value and either writes it or fills in the
 * error text. The first failure ends the run through the keys, and fields set before it keep their
 * new values.
 */
#include "app/facade_setup.h"

#include <fmt/format.h>

#include "app/checked_values.h"
#include "flow/game_manager.h"
#include "foundation/enums.h"

namespace hunt::app {
namespace {

// Takes only a member's name: a number is refused even if it equals a member's value, and the
// field stays as it was.
template <class E>
bool SetEnum(E& field, const nlohmann::ordered_json& value, const std::string& key, std::string& error) {
  if (value.is_string()) {
    if (auto parsed = EnumFromName<E>(value.get<std::string>())) {
      field = *parsed;
      return true;
    }
  }
  error = fmt::format("{} must be a member name, not {}", key, value.dump());
  return false;
}

bool SetInt(int& field, const nlohmann::ordered_json& value, const std::string& key, std::string& error) {
  auto whole = Int32Of(value);
  if (!whole) {
    error = fmt::format("{} must be a whole number within 32 bits, not {}", key, value.dump());
    return false;
  }
  field = *whole;
  return true;
}

}  // namespace

bool ApplyFacade(const nlohmann::ordered_json& fields, std::string& error) {
  // Leaves before the game manager is asked for; a JSON null counts as empty too.
  if (fields.empty()) return true;
  auto& facade = GameManager::Instance();
  for (auto& [key, value] : fields.items()) {
    // Stays false for an unknown key, which has no setter to change it. With CurrentLevel 2
    // followed by such a key, the level is 2 and the call still fails.
    bool ok = false;
    if (key == "CurrentLevel")
      ok = SetInt(facade.CurrentLevel, value, key, error);
    else if (key == "CurrentPlayer")
      ok = SetInt(facade.CurrentPlayer, value, key, error);
    else if (key == "Objectives")
      ok = SetInt(facade.Objectives, value, key, error);
    else if (key == "SessionStartScene")
      ok = SetEnum(facade.SessionStartScene, value, key, error);
    else if (key == "NextSceneToLoad")
      ok = SetEnum(facade.NextSceneToLoad, value, key, error);
    else if (key == "CurrentGameMode")
      ok = SetEnum(facade.CurrentGameMode, value, key, error);
    else if (key == "CurrentGameState")
      ok = SetEnum(facade.CurrentGameState, value, key, error);
    else
      error = fmt::format("unknown field \"{}\"", key);
    if (!ok) return false;
  }
  return true;
}

}  // namespace hunt::app
