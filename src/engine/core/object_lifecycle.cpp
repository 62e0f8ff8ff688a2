// Objects and components coming and going: the build batch, Awake/OnEnable/OnDisable/OnDestroy,
// destruction now and at the end of the frame, and the roots.

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/core/world_internal.h"

namespace engine {

void World::BeginBuild() { ++internal_->run_.build_depth; }

void World::EndBuild() {
  auto& run = internal_->run_;
  if (run.build_depth == 0 || --run.build_depth > 0) return;
  auto batch = std::move(run.build_batch);
  run.build_batch.clear();
  std::vector<Ref<Component>> refs(batch.begin(), batch.end());
  for (auto& ref : refs) {
    if (auto* component = ref.Get()) internal_->Activate(component);
  }
}

bool World::building() const { return internal_->run_.build_depth > 0; }

const std::vector<std::unique_ptr<GameObject>>& World::roots() const { return internal_->roots_.items(); }

size_t World::behaviourCount() const {
  auto& behaviours = internal_->run_.behaviours;
  return std::count_if(behaviours.begin(), behaviours.end(), [](auto& b) { return b.component != nullptr; });
}

}  // namespace engine

namespace engine::detail {

void WorldInternal::OnComponentAttached(Component* component) {
  if (run_.build_depth > 0) {
    run_.build_batch.push_back(component);
    return;
  }
  Activate(component);
}

void WorldInternal::Activate(Component* c) {
  if (c->torn_down_ || !c->game_object_->activeInHierarchy()) return;
  if (!c->awoken_ && run_.build_depth > 0) {
    // Woken with its batch, once the builder has set its references.
    run_.build_batch.push_back(c);
    return;
  }
  Ref<Component> alive(c);
  if (!c->awoken_) {
    c->awoken_ = true;
    c->registry_index_ = static_cast<int>(run_.behaviours.size());
    run_.behaviours.push_back({c, c->defines_update_, c->defines_fixed_update_, c->defines_late_update_});
    run_.pending_start.push_back(alive);
    World::Guarded(c, "Awake", [c] { c->Awake(); });
    if (!alive || c->torn_down_) return;
  }
  if (c->enabled_ && !c->live_enabled_ && c->game_object_->activeInHierarchy()) {
    c->live_enabled_ = true;
    World::Guarded(c, "OnEnable", [c] { c->OnEnable(); });
  }
}

void WorldInternal::Deactivate(Component* c) {
  if (!c->live_enabled_) return;
  c->live_enabled_ = false;
  World::Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void WorldInternal::TearDown(Component* c) {
  if (c->torn_down_) return;
  c->torn_down_ = true;
  Deactivate(c);
  if (c->awoken_) World::Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
  // Most components never start either: no scan of every routine and invoke for them.
  if (c->has_routines_) routines.StopAll(c);
  if (c->has_invokes_) invokes.Cancel(c, {}, InvokeQueue::Which::All);
  if (c->registry_index_ >= 0) {
    run_.behaviours[c->registry_index_].component = nullptr;
    c->registry_index_ = -1;
    run_.behaviours_dirty = true;
  }
  c->MarkDestroyed();
}

void WorldInternal::TearDown(GameObject* object) {
  if (object->torn_down_) return;
  object->torn_down_ = true;
  // Index loops, repeated until nothing is left standing: a teardown callback may add, move or
  // destroy children and components of this object. The children are walked with their holes, so
  // that a callback reading the list does not move what is being walked.
  auto& children = object->children_.itemsWithHoles();
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < children.size(); ++i) {
      GameObject* child = children[i].get();
      if (!child || child->torn_down_) continue;
      TearDown(child);
      again = true;
    }
  }
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component* component = object->components_[i].get();
      if (component->torn_down_) continue;
      TearDown(component);
      again = true;
    }
  }
  object->active_in_hierarchy_ = false;
  object->MarkDestroyed();
}

void WorldInternal::DestroyNow(GameObject* object) {
  if (object->torn_down_) return;
  TearDown(object);
  // Its memory lives until the end of the frame: a caller inside it is safe.
  if (auto owned = Detach(*object)) run_.buried_objects.push_back(std::move(owned));
}

void WorldInternal::DestroyNow(Component* component) {
  if (component->torn_down_) return;
  TearDown(component);
  auto& list = component->game_object_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == component; });
  if (it != list.end()) {
    run_.buried_components.push_back(std::move(*it));
    list.erase(it);
  }
}

void WorldInternal::Adopt(std::unique_ptr<GameObject> root) { roots_.Add(std::move(root)); }

std::unique_ptr<GameObject> WorldInternal::Detach(GameObject& object) {
  GameObject* parent = object.parent_;
  auto& list = parent ? parent->children_ : roots_;
  bool had_holes = list.hasHoles();
  auto owned = list.Take(object);
  if (owned && !had_holes && parent) run_.parents_with_holes.emplace_back(parent);
  return owned;
}

void WorldInternal::ScheduleDestroy(Object* object, float delay) {
  run_.pending_destroys.push_back({object, object->LifeToken(), Time::timeAsDouble() + std::max(0.0f, delay)});
}

void WorldInternal::MarkPersistent(GameObject* object) {
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

void WorldInternal::DestroyRoots(Persistent persistent) {
  // Last to first. A reset goes again until none is left, as a teardown callback may make roots;
  // a scene change leaves those to the new scene.
  for (bool again = true; again;) {
    again = false;
    auto& roots = roots_.itemsWithHoles();
    for (size_t i = roots.size(); i-- > 0;) {
      if (i >= roots.size()) continue;
      GameObject* root = roots[i].get();
      if (!root || root->torn_down_) continue;
      if (persistent == Persistent::Keep && root->persistent_) continue;
      DestroyNow(root);
      again = persistent == Persistent::Destroy;
    }
  }
}

void WorldInternal::RunPendingDestroys() {
  double now = Time::timeAsDouble();
  auto pending = std::move(run_.pending_destroys);
  run_.pending_destroys.clear();
  for (auto& p : pending) {
    if (!p.life->alive) continue;
    if (p.due > now) {
      run_.pending_destroys.push_back(std::move(p));
      continue;
    }
    if (auto* object = dynamic_cast<GameObject*>(p.object)) {
      DestroyNow(object);
    } else if (auto* component = dynamic_cast<Component*>(p.object)) {
      DestroyNow(component);
    }
  }
}

void WorldInternal::EndFrameCleanup() {
  // Frames of routines whose owner went this frame are destroyed while the owner's memory is
  // still there: a local's destructor may touch it.
  routines.Reap();
  if (!run_.parents_with_holes.empty()) {
    for (auto& parent : run_.parents_with_holes) {
      if (auto* alive = parent.Get()) alive->children_.CloseHoles();
    }
    run_.parents_with_holes.clear();
  }
  roots_.CloseHoles();
  if (!run_.buried_components.empty()) run_.buried_components.clear();
  if (!run_.buried_objects.empty()) run_.buried_objects.clear();
  if (run_.behaviours_dirty) {
    std::erase_if(run_.behaviours, [](const Behaviour& b) { return !b.component; });
    for (size_t i = 0; i < run_.behaviours.size(); ++i) {
      run_.behaviours[i].component->registry_index_ = static_cast<int>(i);
    }
    run_.behaviours_dirty = false;
  }
}

}  // namespace engine::detail

// --- free functions ----------------------------------------------------------------------------

namespace engine {
namespace {

bool IsTransform(Component* component) {
  if (!dynamic_cast<Transform*>(component)) return false;
  Debug::LogError("Destroying a Transform is not allowed; destroy its GameObject instead.");
  return true;
}

}  // namespace

void Destroy(GameObject* object, float delay) {
  if (object && object->IsAlive()) detail::WorldInternal::Get().ScheduleDestroy(object, delay);
}

void Destroy(Component* component, float delay) {
  if (!component || !component->IsAlive() || IsTransform(component)) return;
  detail::WorldInternal::Get().ScheduleDestroy(component, delay);
}

void DestroyImmediate(GameObject* object) {
  if (object) detail::WorldInternal::Get().DestroyNow(object);
}

void DestroyImmediate(Component* component) {
  if (!component || IsTransform(component)) return;
  detail::WorldInternal::Get().DestroyNow(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object) detail::WorldInternal::Get().MarkPersistent(object);
}

}  // namespace engine
