/*
 * Turns the loaded objects into JSON and looks one up by path or name. SnapshotObjects and
 * FindObject share the same tree walk, where the final `true` brings in inactive objects.
 */
#include "app/object_report.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace hunt::app {

nlohmann::ordered_json ReportComponents(const engine::GameObject& object) {
  nlohmann::ordered_json components = nlohmann::ordered_json::object();
  for (auto& component : object.components()) {
    if (!component->IsAlive()) continue;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    // Written only when false, so a component without this member is enabled.
    if (!component->enabled()) fields["enabled"] = false;
    component->Report(fields);
    components[component->TypeName()] = std::move(fields);
  }
  return components;
}

nlohmann::ordered_json SnapshotObjects() {
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  engine::ForEachObject(
      [&](engine::GameObject& object) {
        objects.push_back({{"path", object.Path()},
                           {"active", object.activeInHierarchy()},
                           {"components", ReportComponents(object)}});
      },
      true);
  return objects;
}

engine::GameObject* FindObject(std::string_view path, Lookup lookup) {
  if (lookup == Lookup::ActiveFirst) {
    if (auto* active = engine::GameObject::Find(path)) return active;
  }
  engine::GameObject* found = nullptr;
  // A slash makes it a path: "Menu/Play" is compared with the full path, "Play" with the object's
  // own name at any depth.
  bool by_path = path.find('/') != std::string_view::npos;
  engine::ForEachObject(
      [&](engine::GameObject& object) {
        // The walk goes on after a match; this keeps a later object from replacing the first.
        if (found) return;
        if (by_path ? object.Path() == path : object.name == path) found = &object;
      },
      true);
  return found;
}

}  // namespace hunt::app
