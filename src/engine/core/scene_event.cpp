/*
 * Keeps bound calls in the order added and runs them in that order, checking each target's life
 * just before its call.
 */
#include "engine/core/scene_event.h"

namespace engine {

void SceneEvent::AddListener(const Object* target, std::string label, std::function<void()> call) {
  calls_.push_back({std::move(label), target ? target->LifeToken() : nullptr, std::move(call)});
}

void SceneEvent::AddListener(std::function<void()> call) { calls_.push_back({"", nullptr, std::move(call)}); }

void SceneEvent::Invoke() const {
  // A copy, so listeners may add or remove entries; such changes count from the next Invoke.
  auto snapshot = calls_;
  for (auto& c : snapshot) {
    if (c.life && !c.life->alive) continue;
    c.call();
  }
}

std::vector<std::string> SceneEvent::Labels() const {
  std::vector<std::string> labels;
  for (auto& c : calls_) labels.push_back(c.label);
  return labels;
}

}  // namespace engine
