/*
 * Forwards a component's enable switch, routines and named timed calls to the one `WorldInternal`,
 * which holds the queues; the component itself keeps only its flags. Each request passes `this` as
 * owner, so stopping or cancelling names the component whose entries are meant. The message and
 * physics hooks defined here do nothing until a subclass overrides them.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/world_internal.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return game_object_->transform(); }

void Component::SetEnabled(bool enabled) {
  // Setting the value it already has does nothing, so Activate and Deactivate see real changes
  // only. After teardown the flag stays frozen.
  if (enabled_ == enabled || torn_down_) return;
  // Stored before the world is told, so code that runs from Activate or Deactivate already reads
  // the new value.
  enabled_ = enabled;
  if (enabled) {
    detail::WorldInternal::Get().Activate(this);
  } else {
    detail::WorldInternal::Get().Deactivate(this);
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && !torn_down_ && game_object_->activeInHierarchy(); }

Coroutine Component::StartCoroutine(Routine routine) {
  return detail::WorldInternal::Get().routines.Start(this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& coroutine) {
  detail::WorldInternal::Get().routines.Stop(this, coroutine);
}

void Component::StopAllCoroutines() { detail::WorldInternal::Get().routines.StopAll(this); }

void Component::Invoke(std::string name, std::function<void()> call, float delay) {
  // The rate of -1 marks a single call. It cannot clash with a repeating one, because
  // InvokeRepeating turns away rates of 0 and below.
  detail::WorldInternal::Get().invokes.Add(this, std::move(name), std::move(call), delay, -1);
}

void Component::InvokeRepeating(std::string name, std::function<void()> call, float delay, float rate) {
  if (rate <= 0) {
    Debug::LogError("InvokeRepeating: repeat rate must be positive.");
    return;
  }
  detail::WorldInternal::Get().invokes.Add(this, std::move(name), std::move(call), delay, rate);
}

void Component::CancelInvoke(std::string_view name) {
  detail::WorldInternal::Get().invokes.Cancel(this, name, detail::InvokeQueue::Which::Named);
}

void Component::CancelInvoke() {
  detail::WorldInternal::Get().invokes.Cancel(this, {}, detail::InvokeQueue::Which::All);
}

bool Component::IsInvoking(std::string_view name) const {
  return detail::WorldInternal::Get().invokes.IsInvoking(this, name);
}

bool Component::OnMessage(std::string_view, const MessageArg&) { return false; }

void Component::Report(nlohmann::ordered_json&) const {}

void Component::OnTriggerEnter(Collider&) {}
void Component::OnTriggerExit(Collider&) {}
void Component::OnControllerColliderHit(const ControllerColliderHit&) {}
void Component::OnApplicationPause(bool) {}

std::string Component::TypeName() const {
  // `typeid` on a polymorphic object gives its dynamic type, so this base method names the derived
  // class.
  const char* mangled = typeid(*this).name();
  int status = 0;
  // `__cxa_demangle` allocates with malloc, hence the `std::free` deleter. When it fails, the
  // mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // The search for "::" stops at the first '<', so qualifiers inside template arguments do not
  // count: "a::Box<b::Item>" gives "Box<b::Item>".
  auto template_start = name.find('<');
  auto cut = name.rfind("::", template_start);
  return cut == std::string::npos ? name : name.substr(cut + 2);
}

}  // namespace engine
