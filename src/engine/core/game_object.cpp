/*
 * Builds scene objects, keeps their active state and tree links, and does the transform
 * arithmetic. Every object made here gets its Transform as its first component, and is then owned
 * either by its parent's child list or by the world as a root. The active state of the ancestors
 * is cached in each object, so a change of flag or parent has to be pushed down the subtree,
 * waking or stopping components on the way. World position, rotation and scale are not cached:
 * they are worked out from the local values by walking up the parents on each call.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/core/world_internal.h"

namespace engine {

GameObject::GameObject(std::string object_name) : name(std::move(object_name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  // The constructor is private, so std::make_unique cannot reach it.
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* object = owned.get();
  auto transform = std::make_unique<Transform>();
  transform->game_object_ = object;
  object->transform_ = transform.get();
  // Stored directly, not through Attach, so the world gets no OnComponentAttached call for a
  // Transform.
  object->components_.push_back(std::move(transform));
  if (parent && parent->IsAlive()) {
    GameObject& parent_object = parent->gameObject();
    object->parent_ = &parent_object;
    object->active_in_hierarchy_ = parent_object.active_in_hierarchy_;
    parent_object.children_.Add(std::move(owned));
  } else {
    object->active_in_hierarchy_ = true;
    detail::WorldInternal::Get().Adopt(std::move(owned));
  }
  return object;
}

// The owner is set before the world hears of the component, so its handler can already reach the
// game object. On a torn-down object the component is stored but not announced.
Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->game_object_ = this;
  components_.push_back(std::move(component));
  if (!torn_down_) detail::WorldInternal::Get().OnComponentAttached(raw);
  return raw;
}

void GameObject::SetActive(bool active) {
  if (torn_down_ || active_self_ == active) return;
  active_self_ = active;
  RecomputeActive(parent_ ? parent_->active_in_hierarchy_ : true);
}

// Stops where the combined flag does not change, since everything below depends only on that flag.
// A child switched off by itself stays false when its parent goes off, so its subtree is not
// visited again.
void GameObject::RecomputeActive(bool parent_active) {
  bool now_active = parent_active && active_self_;
  if (now_active == active_in_hierarchy_) return;
  active_in_hierarchy_ = now_active;
  auto& world = detail::WorldInternal::Get();
  // A callback may destroy this object; the Ref then turns empty and both loops end before
  // touching its members.
  Ref<GameObject> alive(this);
  // Index loops: a callback may add components or children.
  for (size_t i = 0; i < components_.size() && alive; ++i) {
    Component* c = components_[i].get();
    if (c->torn_down_) continue;
    if (now_active) {
      world.Activate(c);
    } else {
      world.Deactivate(c);
    }
  }
  // With holes: a callback reading the list must not move what is walked.
  auto& children = children_.itemsWithHoles();
  for (size_t i = 0; i < children.size() && alive; ++i) {
    GameObject* child = children[i].get();
    // Passes the current member, not now_active, because a callback above may have switched this
    // object again.
    if (child && !child->torn_down_) child->RecomputeActive(active_in_hierarchy_);
  }
}

bool GameObject::isPersistent() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->persistent_;
}

bool GameObject::SendMessage(std::string_view message, const MessageArg& arg, SendMessageOptions options) {
  bool handled = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->torn_down_) continue;
    // OnMessage stands left of the ||, so a component still gets the message after an earlier one
    // handled it.
    World::Guarded(c, "SendMessage", [&] { handled = c->OnMessage(message, arg) || handled; });
  }
  if (!handled && options == SendMessageOptions::RequireReceiver) {
    Debug::LogError(fmt::format("SendMessage {} has no receiver!", message));
  }
  return handled;
}

std::string GameObject::Path() const {
  if (!parent_) return name;
  return parent_->Path() + "/" + name;
}

namespace {

// Empty parts are kept: "a/" gives "a" and "", and an empty path gives one empty part. The views
// point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

GameObject* FindByName(GameObject& object, std::string_view name) {
  // An inactive object hides its whole subtree from the search.
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name == name) return &object;
  for (int i = 0; i < object.transform().childCount(); ++i) {
    if (auto* found = FindByName(object.transform().GetChild(i)->gameObject(), name)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view name_or_path) {
  auto& roots = World::Get().roots();
  if (name_or_path.find('/') == std::string_view::npos) {
    for (auto& root : roots) {
      if (auto* found = FindByName(*root, name_or_path)) return found;
    }
    return nullptr;
  }
  auto parts = SplitPath(name_or_path);
  for (auto& root : roots) {
    if (root->name != parts[0] || !root->activeInHierarchy()) continue;
    std::string rest;
    for (size_t i = 1; i < parts.size(); ++i) {
      if (i > 1) rest += '/';
      rest += parts[i];
    }
    // Reached with nothing left for a path such as "Root/", which therefore finds the root itself.
    if (rest.empty()) return root.get();
    Transform* found = root->transform().Find(rest);
    // Checking the last object is enough, as its flag already includes its ancestors. On failure
    // the next root of the same name is tried.
    if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
  }
  return nullptr;
}

// --- Transform ---------------------------------------------------------------------------------

Transform* Transform::parent() const {
  auto* p = gameObject().parent_;
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* new_parent, bool world_position_stays) {
  GameObject& self = gameObject();
  if (self.torn_down_) return;
  // A cycle would make the object own itself and the walks up the parents endless.
  if (new_parent && (new_parent == this || new_parent->IsChildOf(*this))) {
    Debug::LogError(fmt::format("Cannot parent '{}' under its own child.", self.name));
    return;
  }
  if (new_parent == parent()) return;
  // Read before the detach, while the old parent still defines them.
  Vector3 world_position = position();
  Quaternion world_rotation = rotation();

  auto& world = detail::WorldInternal::Get();
  std::unique_ptr<GameObject> owned = world.Detach(self);
  if (new_parent) {
    self.parent_ = &new_parent->gameObject();
    new_parent->gameObject().children_.Add(std::move(owned));
  } else {
    self.parent_ = nullptr;
    world.Adopt(std::move(owned));
  }
  if (world_position_stays) {
    // Must follow the change of parent_, because both setters convert through the new parent.
    // localScale is left alone, so the world scale may change.
    SetPosition(world_position);
    SetRotation(world_rotation);
  }
  self.RecomputeActive(self.parent_ ? self.parent_->active_in_hierarchy_ : true);
}

Transform& Transform::root() {
  Transform* at = this;
  while (at->parent()) at = at->parent();
  return *at;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.items().size()); }

Transform* Transform::GetChild(int index) const {
  auto& children = gameObject().children_.items();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return &children[index]->transform();
}

// Takes the first child of that name at each level and never backtracks: with two children "A",
// only the second holding "B", "A/B" gives null.
Transform* Transform::Find(std::string_view name_or_path) const {
  const Transform* at = this;
  for (auto part : SplitPath(name_or_path)) {
    const Transform* next = nullptr;
    for (auto& child : at->gameObject().children_.items()) {
      if (!child->torn_down_ && child->name == part) {
        next = &child->transform();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  GameObject& self = gameObject();
  if (self.parent_) {
    // The stored slot equals the place among siblings only once the holes are closed.
    self.parent_->children_.CloseHoles();
  } else {
    World::Get().roots();  // closes the holes
  }
  return static_cast<int>(self.sibling_slot_);
}

void Transform::SetSiblingIndex(int index) {
  GameObject& self = gameObject();
  if (!self.parent_) return;  // root order is creation order
  auto& siblings = self.parent_->children_;
  int from = GetSiblingIndex();
  // The list holds at least this object, so the upper bound is never below 0.
  index = std::clamp(index, 0, static_cast<int>(siblings.items().size()) - 1);
  siblings.Move(static_cast<size_t>(from), static_cast<size_t>(index));
}

// The huge index is clamped to the end: with three siblings it becomes 2.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as its own child here.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* at = this; at; at = at->parent()) {
    if (at == &other) return true;
  }
  return false;
}

// Recurses through the parent's TransformPoint, so deep hierarchies cost more per call.
Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  Transform* p = parent();
  localRotation = p ? p->rotation().Inverse() * world : world;
}

// Multiplies the scales axis by axis and ignores rotations between the levels.
Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

// Undoes TransformPoint in reverse order. With position 10, scale 2 and no rotation, local 1 maps
// to 12, and back (12 - 10) / 2 = 1. An axis with zero scale gives 0 instead of a division by
// zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 scale = lossyScale();
  Vector3 v = rotation().Inverse() * (world - position());
  auto safe = [](float value, float s) { return s == 0 ? 0 : value / s; };
  return {safe(v.x, scale.x), safe(v.y, scale.y), safe(v.z, scale.z)};
}

void Transform::Report(nlohmann::ordered_json& fields) const {
  fields["localPosition"] = {localPosition.x, localPosition.y, localPosition.z};
  Vector3 world = position();
  fields["position"] = {world.x, world.y, world.z};
  Quaternion turned = rotation();
  // This is the world rotation; only the position is reported in both forms.
  fields["rotation"] = {turned.x, turned.y, turned.z, turned.w};
}

}  // namespace engine
