#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

// A small state graph authored in code. Each state is a clip of a given length whose sampler
// writes the animated values (a cover's alpha, a rifle's pose); transitions between states open on
// a trigger, a bool parameter or the end of the current state. Advances in Update by this frame's
// game time (or real time, in UnscaledTime mode) times `speed`.
//
// Per Update, in order: the start state is entered if nothing plays yet; at most one transition
// is taken (Any State transitions first, then the current state's, each in the order added), and
// the state it enters starts at time 0; the playing state advances and is sampled; if it reached
// its end for the first time in this play, its end callback runs, then OnStateEnd.
class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };
  // After its end a state holds its last frame (Once) or starts over (Loop).
  enum class WrapMode { Once, Loop };

  // What opens a transition.
  struct Condition {
    enum class Kind { Trigger, Bool, OnEnd };
    Kind kind = Kind::OnEnd;
    std::string parameter;
    bool expected = true;

    // The trigger is set; taking the transition resets it.
    static Condition Trigger(std::string name);
    // The bool parameter has the expected value.
    static Condition Bool(std::string name, bool expected);
    // The current state has reached its end (exit time 1); the transition is taken on the
    // following Update, after the end was reported.
    static Condition OnEnd();
  };

  // Called every frame a state plays, with its normalized time: 0 at entry, 1 at its end (Once
  // states hold 1 after it; Loop states wrap to 0..1).
  using Sampler = std::function<void(float normalizedTime)>;

  // The `from` of a transition that leaves whichever state plays. Such a transition does not
  // re-enter the playing state on a bool or end condition (that would restart it every frame),
  // only on a trigger.
  static constexpr std::string_view kAnyState = "";

  UpdateMode updateMode = UpdateMode::Normal;
  // Multiplies the time a state advances by; negative plays backwards down to the start.
  float speed = 1;
  // Raised with a state's name when it reaches its end, once per play of that state.
  Event<std::string> OnStateEnd;

  // Adds a state; the first one added is the start state unless SetDefaultState names another.
  // A length of 0 or less ends at the first Update. A name already used is refused (logged).
  void AddState(std::string name, float lengthSeconds, Sampler sample = {}, WrapMode wrap = WrapMode::Once);
  // Both states must exist already (kAnyState aside); otherwise refused (logged). Declares the
  // condition's parameter.
  void AddTransition(std::string_view from, std::string_view to, Condition condition);
  // The state entered when the animator starts; no effect on a state already playing.
  void SetDefaultState(std::string_view name);
  // Runs when `state` reaches its end, once per play, before OnStateEnd (a fade-out's
  // "completed" call). Replaces an earlier callback of that state.
  void SetStateEndCallback(std::string_view state, std::function<void()> callback);
  bool HasState(std::string_view name) const;

  // Parameters are created on first use. A trigger stays set until a transition uses it or it is
  // reset. Using a name as the other kind of parameter is refused (logged).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // false for an unknown name

  // Enters `state` at once at `normalizedTime` (its end is reported again when reached). An
  // unknown state is logged and changes nothing.
  void Play(std::string_view state, float normalizedTime = 0);

  // The playing state, or before the first Update the start state; empty without states.
  const std::string& currentStateName() const;
  // Time in the playing state over its length; grows past 1 after the end (Unity style).
  float normalizedTime() const;

  // currentState, normalizedTime, parameters (name to value, triggers as set or not).
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Update() override;

 private:
  enum class ParameterKind { Bool, Trigger };
  struct State {
    std::string name;
    double length = 0;
    Sampler sample;
    WrapMode wrap = WrapMode::Once;
    std::function<void()> onEnd;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = 0;
    Condition condition;
  };
  struct Parameter {
    ParameterKind kind = ParameterKind::Bool;
    bool value = false;
  };

  int FindState(std::string_view name) const;
  Parameter* Declare(std::string_view name, ParameterKind kind);
  bool Holds(const Transition& transition) const;
  bool ReachedEnd() const;
  void Enter(int state, double normalized);
  void TakeTransition();
  void Advance(double seconds);
  std::string Prefixed(std::string_view message) const;

  std::deque<State> states_;  // a deque: a sampler may add states while it runs
  std::vector<Transition> transitions_;
  std::map<std::string, Parameter, std::less<>> parameters_;
  int default_state_ = 0;
  int current_ = -1;  // -1 until the first Update or Play
  double elapsed_ = 0;
  bool end_reported_ = false;
};

}  // namespace engine
