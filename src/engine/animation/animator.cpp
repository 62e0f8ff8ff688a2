/*
 * Runs a graph of timed states that refer to each other by index. The setup calls turn state names
 * into indices and refuse unknown ones, so the per-frame code compares plain integers. An Update
 * first lets TakeTransition change the state, then Advance moves the clock and calls the sampler.
 * Both work on current_, elapsed_ and end_reported_, which Enter sets together. Samplers and end
 * callbacks may call back into the animator, so Advance checks what still stands after running
 * them.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/animation_clip.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Maps unbounded progress to what a sampler receives: 2.25 becomes 0.25 for Loop and 1 for Once. A
// Loop state at exactly 1 gets 0.
float Wrapped(double normalized, Animator::WrapMode wrap) {
  if (wrap == Animator::WrapMode::Loop) return static_cast<float>(normalized - std::floor(normalized));
  return static_cast<float>(std::min(normalized, 1.0));
}

}  // namespace

Animator::Condition Animator::Condition::Trigger(std::string name) { return {Kind::Trigger, std::move(name), true}; }

Animator::Condition Animator::Condition::Bool(std::string name, bool expected) {
  return {Kind::Bool, std::move(name), expected};
}

Animator::Condition Animator::Condition::OnEnd() { return {Kind::OnEnd, {}, true}; }

std::string Animator::Prefixed(std::string_view message) const {
  return fmt::format("Animator on '{}': {}", gameObject().Path(), message);
}

int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool Animator::HasState(std::string_view name) const { return FindState(name) >= 0; }

void Animator::AddState(std::string name, float lengthSeconds, Sampler sample, WrapMode wrap) {
  if (HasState(name)) {
    Debug::LogError(Prefixed(fmt::format("state '{}' already exists.", name)));
    return;
  }
  states_.push_back({std::move(name), std::max(0.0, static_cast<double>(lengthSeconds)), std::move(sample), wrap, {}});
}

void Animator::AddTransition(std::string_view from, std::string_view to, Condition condition) {
  // -1 stands for any state here but is also FindState's answer for an unknown name, so the check
  // below has to compare the name again.
  int from_index = from == kAnyState ? -1 : FindState(from);
  int to_index = FindState(to);
  if ((from != kAnyState && from_index < 0) || to_index < 0) {
    Debug::LogError(Prefixed(fmt::format("transition '{}' -> '{}' names an unknown state.", from, to)));
    return;
  }
  if (condition.kind != Condition::Kind::OnEnd) {
    auto kind = condition.kind == Condition::Kind::Trigger ? ParameterKind::Trigger : ParameterKind::Bool;
    // Declaring now guarantees that parameters_.at in Holds and TakeTransition finds the entry. It
    // follows the state check, so a transition with an unknown state leaves no parameter behind.
    if (!Declare(condition.parameter, kind)) return;
  }
  transitions_.push_back({from_index, to_index, std::move(condition)});
}

void Animator::SetDefaultState(std::string_view name) {
  int index = FindState(name);
  if (index < 0) {
    Debug::LogError(Prefixed(fmt::format("no state '{}' to start in.", name)));
    return;
  }
  default_state_ = index;
}

void Animator::SetStateEndCallback(std::string_view state, std::function<void()> callback) {
  int index = FindState(state);
  if (index < 0) {
    Debug::LogError(Prefixed(fmt::format("no state '{}' for an end callback.", state)));
    return;
  }
  states_[index].onEnd = std::move(callback);
}

// The first use of a name fixes its kind, and a later use as the other kind gets null. The pointer
// refers into a std::map, where later insertions do not move it.
Animator::Parameter* Animator::Declare(std::string_view name, ParameterKind kind) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    it = parameters_.emplace(std::string(name), Parameter{kind, false}).first;
  }
  if (it->second.kind != kind) {
    Debug::LogWarning(Prefixed(
        fmt::format("parameter '{}' is a {}.", name, it->second.kind == ParameterKind::Bool ? "bool" : "trigger")));
    return nullptr;
  }
  return &it->second;
}

void Animator::SetTrigger(std::string_view name) {
  if (auto* p = Declare(name, ParameterKind::Trigger)) p->value = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (auto* p = Declare(name, ParameterKind::Trigger)) p->value = false;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (auto* p = Declare(name, ParameterKind::Bool)) p->value = value;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() && it->second.kind == ParameterKind::Bool && it->second.value;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  int index = FindState(state);
  if (index < 0) {
    Debug::LogWarning(Prefixed(fmt::format("Play: no state '{}'.", state)));
    return;
  }
  Enter(index, std::max(0.0f, normalizedTime));
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  if (states_.empty()) return none;
  return states_[current_ >= 0 ? current_ : default_state_].name;
}

float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  double length = states_[current_].length;
  // A state without length counts as finished, which also avoids dividing by zero.
  return length > 0 ? static_cast<float>(elapsed_ / length) : 1.0f;
}

void Animator::Enter(int state, double normalized) {
  current_ = state;
  // Entering a 2 s state at 0.5 sets the clock to 1 s.
  elapsed_ = normalized * states_[state].length;
  end_reported_ = false;
}

// elapsed_ is not wrapped for Loop states, so they reach an end too, after their first pass.
bool Animator::ReachedEnd() const { return elapsed_ + kEndTolerance >= states_[current_].length; }

bool Animator::Holds(const Transition& transition) const {
  const Condition& condition = transition.condition;
  switch (condition.kind) {
    case Condition::Kind::OnEnd:
      // Set by Advance in an earlier Update, since Update takes transitions before it advances.
      return end_reported_;
    case Condition::Kind::Trigger:
      return parameters_.at(condition.parameter).value;
    case Condition::Kind::Bool:
      return parameters_.at(condition.parameter).value == condition.expected;
  }
  return false;
}

void Animator::TakeTransition() {
  for (bool any_state_pass : {true, false}) {
    for (auto& transition : transitions_) {
      if (transition.from != (any_state_pass ? -1 : current_)) continue;
      bool is_trigger = transition.condition.kind == Condition::Kind::Trigger;
      if (any_state_pass && transition.to == current_ && !is_trigger) continue;
      if (!Holds(transition)) continue;
      // Reset before returning, so one SetTrigger opens one transition even when several wait on
      // the same name.
      if (is_trigger) parameters_.at(transition.condition.parameter).value = false;
      Enter(transition.to, 0);
      return;
    }
  }
}

void Animator::Advance(double seconds) {
  int playing = current_;
  const State& state = states_[playing];
  // Playing backwards stops at 0 instead of building up negative time that forward play would
  // first have to make good.
  elapsed_ = std::max(0.0, elapsed_ + seconds);
  Ref<Animator> self(this);
  if (state.sample) state.sample(Wrapped(normalizedTime(), state.wrap));
  // The sampler may have destroyed the animator or played another state.
  if (!self || current_ != playing || end_reported_ || !ReachedEnd()) return;
  // Set before the callback runs. If the callback calls Play, Enter clears the flag for the new
  // play; setting it afterwards would mark that play as already ended.
  end_reported_ = true;
  auto on_end = state.onEnd;  // a copy: the callback may replace itself
  if (on_end) on_end();
  if (!self) return;
  OnStateEnd.Invoke(state.name);
}

void Animator::Update() {
  if (states_.empty()) return;
  if (current_ < 0) Enter(default_state_, 0);
  // Transitions come before the clock, so a state entered here already receives this frame's time:
  // with a length of 0.5 s, a 0.1 s frame and speed 1, its first sample is at 0.2.
  TakeTransition();
  float delta = updateMode == UpdateMode::Normal ? Time::deltaTime() : Time::unscaledDeltaTime();
  Advance(static_cast<double>(delta) * speed);
}

void Animator::Report(nlohmann::ordered_json& fields) const {
  fields["currentState"] = currentStateName();
  fields["normalizedTime"] = normalizedTime();
  auto parameters = nlohmann::ordered_json::object();
  for (auto& [name, parameter] : parameters_) parameters[name] = parameter.value;
  fields["parameters"] = parameters;
}

}  // namespace engine
