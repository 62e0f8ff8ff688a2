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

// By "/"-path from a root, or a bare name. `include_inactive` finds inactive objects too (probes);
// otherwise the first active match.
engine::GameObject* FindObject(std::string_view path, bool include_inactive);

}  // namespace hunt::app
