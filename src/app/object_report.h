#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace hunt::app {

// Every component's observable state, keyed by its type name.
nlohmann::ordered_json ReportComponents(const engine::GameObject& object);

// Every loaded object: path, active flag and components, depth first.
nlohmann::ordered_json SnapshotObjects();

enum class Lookup {
  ActiveFirst,  // the first active match, else the first inactive one (taps report it inactive)
  Any,          // the first match in tree order, active or not (probes)
};

// By "/"-path from a root, or a bare name; null when nothing matches.
engine::GameObject* FindObject(std::string_view path, Lookup lookup);

}  // namespace hunt::app
