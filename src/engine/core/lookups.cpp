// Finding loaded objects: depth first from the roots in creation order.

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

void Walk(GameObject& object, const std::function<void(GameObject&)>& visit, bool include_inactive) {
  if (!include_inactive && !object.activeInHierarchy()) return;
  visit(object);
  // Index loop, read again each time: a visitor may create or destroy objects.
  for (int i = 0; i < object.transform().childCount(); ++i) {
    Walk(object.transform().GetChild(i)->gameObject(), visit, include_inactive);
  }
}

}  // namespace

void ForEachObject(const std::function<void(GameObject&)>& visit, bool include_inactive) {
  for (size_t i = 0; i < World::Get().roots().size(); ++i) Walk(*World::Get().roots()[i], visit, include_inactive);
}

GameObject* FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachObject(
      [&](GameObject& object) {
        if (!found && object.CompareTag(tag)) found = &object;
      },
      false);
  return found;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  ForEachObject(
      [&](GameObject& object) {
        if (object.CompareTag(tag)) found.push_back(&object);
      },
      false);
  return found;
}

}  // namespace engine
