#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sibling_list.h"

namespace engine {

namespace detail {
class WorldInternal;
}  // namespace detail

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// A scene object: name, tag, active flag, a Transform and owned components. Objects are owned
// by the world (roots) or by their parent; game code holds them through Ref.
class GameObject final : public Object {
 public:
  // A new active object, a root of the loaded scene or a child of `parent`.
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() const { return *transform_; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // Survives scene loads (set on the root by DontDestroyOnLoad).
  bool isPersistent() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its children depth first.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls OnMessage(name, arg) on every component. With RequireReceiver, a message nobody handles
  // is logged as an error. Returns whether any component handled it.
  bool SendMessage(std::string_view message, const MessageArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);

  // Path from the root object, "/"-separated.
  std::string Path() const;

  // The first active object with that name (or "/"-path from a root), depth first.
  static GameObject* Find(std::string_view name_or_path);

  ~GameObject() override;

  // From the engine's block pool: a scene's objects stay close in memory.
  static void* operator new(size_t size) { return detail::AllocateBlock(size); }
  static void operator delete(void* block, size_t size) { detail::FreeBlock(block, size); }

 private:
  friend class Transform;
  friend class SiblingList;
  friend class detail::WorldInternal;
  explicit GameObject(std::string object_name);

  Component* Attach(std::unique_ptr<Component> component);
  void RecomputeActive(bool parent_active);

  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  SiblingList children_;
  // Index in the parent's children or the roots, kept by SiblingList.
  size_t sibling_slot_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool persistent_ = false;
  bool torn_down_ = false;
};

// Position, rotation and scale relative to the parent, and the place in the hierarchy.
class Transform final : public Component {
 public:
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::one();

  Transform* parent() const;
  // Keeps the world position and rotation when `world_position_stays`.
  void SetParent(Transform* new_parent, bool world_position_stays = true);
  Transform& root();
  int childCount() const;
  Transform* GetChild(int index) const;
  // A direct child by name, or a "/"-path of names below this transform.
  Transform* Find(std::string_view name_or_path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform& other) const;

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 lossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }
  Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
  Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }

  void Report(nlohmann::ordered_json& fields) const override;

  static void* operator new(size_t size) { return detail::AllocateBlock(size); }
  static void operator delete(void* block, size_t size) { detail::FreeBlock(block, size); }
};

// --- templates ---------------------------------------------------------------------------------

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // A hook T leaves to Component is empty and need not be called each frame. One that cannot be
  // named from here counts as defined.
  using InheritedHook = void (Component::*)();
  Component& base = *component;
  if constexpr (requires { &T::Update; }) {
    base.defines_update_ = !std::is_same_v<decltype(&T::Update), InheritedHook>;
  }
  if constexpr (requires { &T::FixedUpdate; }) {
    base.defines_fixed_update_ = !std::is_same_v<decltype(&T::FixedUpdate), InheritedHook>;
  }
  if constexpr (requires { &T::LateUpdate; }) {
    base.defines_late_update_ = !std::is_same_v<decltype(&T::LateUpdate), InheritedHook>;
  }
  return static_cast<T*>(Attach(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_) {
    if (c->IsAlive() && !c->torn_down_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (auto& c : components_) {
    if (c->IsAlive() && !c->torn_down_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
    }
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return nullptr;
  if (auto* own = GetComponent<T>()) return own;
  for (auto& child : children_.items()) {
    if (child->torn_down_) continue;
    if (auto* found = child->GetComponentInChildren<T>(include_inactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> found;
  if (!include_inactive && !active_in_hierarchy_) return found;
  for (auto* own : GetComponents<T>()) found.push_back(own);
  for (auto& child : children_.items()) {
    if (child->torn_down_) continue;
    for (auto* below : child->GetComponentsInChildren<T>(include_inactive)) found.push_back(below);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* at = this; at; at = at->parent_) {
    if (auto* found = at->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return game_object_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool include_inactive) const {
  return game_object_->GetComponentInChildren<T>(include_inactive);
}

}  // namespace engine
