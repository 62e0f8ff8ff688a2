/*
 * Turns a queue of input events into the state the game polls: keys, mouse, sticks, touches and
 * virtual controls. Feed checks an event and queues it, DispatchPending shows it to the observer
 * and applies it, and the getters only read the result. All of it lives in one State, reached
 * through TheState. Each frame needs BeginFrame first, to end the one-frame marks, then
 * DispatchPending, then the game's reads. Presses and moves of the left mouse button or the first
 * finger are also passed to the UI pointer, and some controller buttons to the selection.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/core/check.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/input/controller_navigation.h"
#include "engine/input/cursor.h"
#include "engine/input/key_names.h"
#include "engine/input/pointer_taps.h"
#include "engine/ui/pointer.h"

namespace engine {
namespace {

// Unity-like scales: a pixel of mouse motion is a tenth of a "Mouse X" unit, a wheel notch a tenth
// of "Mouse ScrollWheel", and a right stick held over is this many units a second.
constexpr float kMouseAxisPerPixel = 0.1f;
constexpr float kWheelAxisPerNotch = 0.1f;
constexpr float kStickLookPerSecond = 10.0f;
// The finger the left mouse button plays when it acts as one.
constexpr int kMouseFingerId = -1;

// A name stays in held until its release, while down and up are marks for one frame. A press and
// release within the same frame leaves the name in both down and up but not in held, so a quick
// tap is still seen. The transparent less<> allows lookup by string_view without building a
// string.
struct ButtonStates {
  std::set<std::string, std::less<>> held, down, up;

  void Press(const std::string& name) {
    // Only a change counts: pressing a name already held marks nothing, and neither does releasing
    // one that is not held.
    if (held.insert(name).second) down.insert(name);
  }
  void Release(const std::string& name) {
    if (held.erase(name) > 0) up.insert(name);
  }
  void EndFrame() {
    down.clear();
    up.clear();
  }
};

// The mouse motion and wheel are zeroed by BeginFrame; sticks, virtual axes and held axes keep
// their last value until a new event replaces it.
struct State {
  std::vector<InputEvent> pending;
  ButtonStates keys;
  ButtonStates virtual_buttons;
  std::map<std::string, Vector2, std::less<>> virtual_axes;
  std::map<std::string, float, std::less<>> held_axes;
  Vector2 mouse_position;
  Vector2 mouse_motion;  // this frame, while locked
  float wheel = 0;       // this frame
  Vector2 left_stick, right_stick;
  std::vector<Touch> touches;
  std::optional<int> primary_finger;
  // The left button's press went to the UI's pointer (not while the cursor was locked).
  bool mouse_on_pointer = false;
  bool simulate_touch_with_mouse = false;
  float look_sensitivity = 1;
  bool invert_look = false;
  std::set<std::string, std::less<>> warned_names;
  Input::Observer observer;
};

State& TheState() {
  static State state;
  return state;
}

void WarnOnce(std::string_view what, std::string_view name) {
  auto& warned = TheState().warned_names;
  // The kind is part of the key, so a name unknown both as a key and as an axis is logged once for
  // each. ResetForRun empties the set, so a new run logs again.
  std::string key = fmt::format("{}:{}", what, name);
  if (warned.insert(key).second) Debug::LogWarning(fmt::format("Input: no {} named \"{}\".", what, name));
}

bool KnownKey(std::string_view name) {
  if (input::IsKeyName(name)) return true;
  WarnOnce("key", name);
  return false;
}

// A key, or a controller button that acts as it.
template <class Member>
bool KeyState(std::string_view name, Member member) {
  if (!KnownKey(name)) return false;
  // The member pointer selects held, down or up, so one function serves all three queries. With
  // "controller y" in the set, asking for "space" is true as well, since that button acts as
  // space; asking for "controller y" while only "space" is in the set stays false.
  const auto& states = TheState().keys.*member;
  if (states.contains(name)) return true;
  return std::any_of(states.begin(), states.end(),
                     [&](const std::string& held) { return input::KeyActedByControllerButton(held) == name; });
}

struct NamedButton {
  std::string_view name;
  std::array<std::string_view, 3> keys;
};
constexpr std::array<NamedButton, 6> kNamedButtons{{
    {"Fire1", {"left ctrl", "mouse 0", "controller right trigger"}},
    {"Fire2", {"left alt", "mouse 1", "controller left trigger"}},
    {"Fire3", {"left shift", "mouse 2", "controller right shoulder"}},
    {"Jump", {"space", "controller y", ""}},
    {"Submit", {"return", "enter", "controller a"}},
    {"Cancel", {"escape", "controller b", ""}},
}};

template <class Member>
bool NamedButtonState(std::string_view name, Member member) {
  for (auto& button : kNamedButtons) {
    if (button.name != name) continue;
    // Empty slots only pad the array; KeyState would log them as an unknown key, so they are
    // skipped first.
    return std::any_of(button.keys.begin(), button.keys.end(),
                       [&](std::string_view key) { return !key.empty() && KeyState(key, member); });
  }
  WarnOnce("button", name);
  return false;
}

float KeyPair(std::string_view negative, std::string_view positive) {
  return (KeyState(positive, &ButtonStates::held) ? 1.f : 0.f) - (KeyState(negative, &ButtonStates::held) ? 1.f : 0.f);
}

// Why the event cannot be applied, or empty.
std::string ProblemWith(const InputEvent& event) {
  // Both vectors are checked for each kind, even where the kind doesn't use them, so no event
  // carries a NaN or an infinity into State.
  if (!Finite(event.position) || !Finite(event.value)) return "a number that is not finite";
  switch (event.kind) {
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
      return input::IsKeyName(event.name) ? "" : fmt::format("an unknown key \"{}\"", event.name);
    case InputEventKind::PointerDown:
    case InputEventKind::PointerUp:
      return event.id >= 0 && event.id < 3 ? "" : fmt::format("mouse button {} (0..2 only)", event.id);
    case InputEventKind::Stick:
      return event.name == "left" || event.name == "right" ? "" : fmt::format("an unknown stick \"{}\"", event.name);
    case InputEventKind::HeldAxis:
      return input::IsAxisName(event.name) ? "" : fmt::format("an unknown axis \"{}\"", event.name);
    case InputEventKind::VirtualButtonDown:
    case InputEventKind::VirtualButtonUp:
    case InputEventKind::VirtualAxis:
      return event.name.empty() ? "no control name" : "";
    default:
      return "";
  }
}

// The returned pointer is good only until touches grows or shrinks, since the vector may then move
// its elements.
Touch* FindTouch(int finger) {
  auto& touches = TheState().touches;
  auto found = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == finger; });
  return found == touches.end() ? nullptr : &*found;
}

void FingerDown(int finger, Vector2 position) {
  State& state = TheState();
  if (FindTouch(finger)) return;
  state.touches.push_back({finger, position, TouchPhase::Began});
  // The first finger down is the pointer; a second one only touches.
  if (!state.primary_finger) {
    // When the primary finger lifts, another one still down is not promoted; the role goes to the
    // next new press.
    state.primary_finger = finger;
    input::PointerPressed(position);
  }
}

void FingerMove(int finger, Vector2 position) {
  Touch* touch = FindTouch(finger);
  if (!touch) return;
  touch->position = position;
  // Began outlasts a move in the same frame; otherwise a game that polls once a frame would miss
  // the start of the touch.
  if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
  if (TheState().primary_finger == finger) PointerMove(position);
}

void FingerUp(int finger, Vector2 position) {
  State& state = TheState();
  Touch* touch = FindTouch(finger);
  if (!touch) return;
  touch->position = position;
  // The touch stays listed as Ended until the next BeginFrame, so the game can still read the
  // release.
  touch->phase = TouchPhase::Ended;
  if (state.primary_finger == finger) {
    state.primary_finger.reset();
    input::PointerReleased(position);
  }
}

void ApplyKey(const InputEvent& event) {
  State& state = TheState();
  if (event.kind == InputEventKind::KeyUp) {
    state.keys.Release(event.name);
    return;
  }
  // Read before Press, which would make it true in either case. Key repeat therefore neither moves
  // the selection again nor taps again.
  bool was_held = state.keys.held.contains(event.name);
  state.keys.Press(event.name);
  if (was_held) return;
  if (event.name == "controller a") input::SubmitSelection();
  if (event.name == "controller dpad up") input::MoveSelection({0, 1});
  if (event.name == "controller dpad down") input::MoveSelection({0, -1});
  if (event.name == "controller dpad left") input::MoveSelection({-1, 0});
  if (event.name == "controller dpad right") input::MoveSelection({1, 0});
}

void ApplyPointer(const InputEvent& event) {
  State& state = TheState();
  state.mouse_position = event.position;
  std::string key(input::MouseButtonKey(event.id));
  bool left = event.id == 0;
  if (event.kind == InputEventKind::PointerDown) {
    if (state.keys.held.contains(key)) return;
    state.keys.Press(key);
    if (left && state.simulate_touch_with_mouse) FingerDown(kMouseFingerId, event.position);
    // While the cursor is locked the mouse looks around (and shoots); it taps nothing.
    if (left && !state.simulate_touch_with_mouse && Cursor::lockState() != CursorLockMode::Locked) {
      // Remembers that the pointer got the press, so its release is sent even if the cursor is
      // locked or touch simulation is switched on in between.
      state.mouse_on_pointer = true;
      input::PointerPressed(event.position);
    }
    return;
  }
  if (!state.keys.held.contains(key)) return;
  state.keys.Release(key);
  if (left && state.simulate_touch_with_mouse) FingerUp(kMouseFingerId, event.position);
  if (left && state.mouse_on_pointer) {
    state.mouse_on_pointer = false;
    input::PointerReleased(event.position);
  }
}

void ApplyMove(const InputEvent& event) {
  State& state = TheState();
  state.mouse_position = event.position;
  if (Cursor::lockState() == CursorLockMode::Locked) {
    // Several moves in one frame add up: 3 and 5 pixels give 8. Neither the UI pointer nor a
    // finger follows them.
    state.mouse_motion = state.mouse_motion + event.value;
    return;
  }
  if (state.simulate_touch_with_mouse && state.keys.held.contains("mouse 0")) {
    FingerMove(kMouseFingerId, event.position);
  } else {
    PointerMove(event.position);
  }
}

void Apply(const InputEvent& event) {
  State& state = TheState();
  switch (event.kind) {
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
      ApplyKey(event);
      break;
    case InputEventKind::PointerDown:
    case InputEventKind::PointerUp:
      ApplyPointer(event);
      break;
    case InputEventKind::PointerMove:
      ApplyMove(event);
      break;
    case InputEventKind::Wheel:
      state.wheel += event.value.y;
      break;
    case InputEventKind::FingerDown:
      FingerDown(event.id, event.position);
      break;
    case InputEventKind::FingerMove:
      FingerMove(event.id, event.position);
      break;
    case InputEventKind::FingerUp:
      FingerUp(event.id, event.position);
      break;
    // Feed lets through only "left" and "right", so a name other than "left" means the right
    // stick.
    case InputEventKind::Stick:
      (event.name == "left" ? state.left_stick : state.right_stick) = event.value;
      break;
    case InputEventKind::HeldAxis:
      state.held_axes[event.name] = event.value.x;
      break;
    case InputEventKind::VirtualButtonDown:
      state.virtual_buttons.Press(event.name);
      break;
    case InputEventKind::VirtualButtonUp:
      state.virtual_buttons.Release(event.name);
      break;
    case InputEventKind::VirtualAxis:
      state.virtual_axes[event.name] = event.value;
      break;
  }
}

float HeldAxis(std::string_view name) {
  auto& held = TheState().held_axes;
  auto found = held.find(name);
  return found == held.end() ? 0.f : found->second;
}

}  // namespace

bool Input::GetKey(std::string_view name) { return KeyState(name, &ButtonStates::held); }
bool Input::GetKeyDown(std::string_view name) { return KeyState(name, &ButtonStates::down); }
bool Input::GetKeyUp(std::string_view name) { return KeyState(name, &ButtonStates::up); }

bool Input::GetButton(std::string_view name) { return NamedButtonState(name, &ButtonStates::held); }
bool Input::GetButtonDown(std::string_view name) { return NamedButtonState(name, &ButtonStates::down); }
bool Input::GetButtonUp(std::string_view name) { return NamedButtonState(name, &ButtonStates::up); }

bool Input::GetMouseButton(int button) {
  // The empty check keeps a number such as 5 from being logged as an unknown key.
  auto key = input::MouseButtonKey(button);
  return !key.empty() && GetKey(key);
}
bool Input::GetMouseButtonDown(int button) {
  auto key = input::MouseButtonKey(button);
  return !key.empty() && GetKeyDown(key);
}
bool Input::GetMouseButtonUp(int button) {
  auto key = input::MouseButtonKey(button);
  return !key.empty() && GetKeyUp(key);
}
Vector2 Input::mousePosition() { return TheState().mouse_position; }

float Input::GetAxis(std::string_view name) { return GetAxisRaw(name); }

float Input::GetAxisRaw(std::string_view name) {
  State& state = TheState();
  float look = state.look_sensitivity;
  // A stick gives a rate, so it is multiplied by the frame's time: held fully over for 0.02 s it
  // adds 10 * 0.02 = 0.2. Mouse motion is already a distance for the frame and is not multiplied.
  float stick_look = kStickLookPerSecond * Time::unscaledDeltaTime();
  float value = 0;
  if (name == "Horizontal") {
    // "d", "right" and the stick at 0.5 sum to 2.5 and are clamped to 1, while opposite keys held
    // together cancel to 0.
    value = std::clamp(KeyPair("a", "d") + KeyPair("left", "right") + state.left_stick.x, -1.f, 1.f);
  } else if (name == "Vertical") {
    value = std::clamp(KeyPair("s", "w") + KeyPair("down", "up") + state.left_stick.y, -1.f, 1.f);
  } else if (name == "Mouse X") {
    value = (state.mouse_motion.x * kMouseAxisPerPixel + state.right_stick.x * stick_look) * look;
  } else if (name == "Mouse Y") {
    // Window pixels grow downwards; looking up is positive.
    value = (-state.mouse_motion.y * kMouseAxisPerPixel + state.right_stick.y * stick_look) * look;
    if (state.invert_look) value = -value;
  } else if (name == "Mouse ScrollWheel") {
    value = state.wheel * kWheelAxisPerNotch;
  } else {
    WarnOnce("axis", name);
    return 0;
  }
  // The held value is added after clamping, sensitivity and inversion, so it arrives unchanged,
  // and "Horizontal" can pass 1 when keys are held as well.
  return value + HeldAxis(name);
}

void Input::SetLookSettings(float sensitivity, bool invertY) {
  // The check comes before either setting is stored, so a refused sensitivity leaves the inversion
  // as it was too.
  HUNT_FAIL_IF(!std::isfinite(sensitivity) || sensitivity <= 0,
               fmt::format("Input: look sensitivity {} is not a positive number; kept {}.", sensitivity,
                           TheState().look_sensitivity));
  TheState().look_sensitivity = sensitivity;
  TheState().invert_look = invertY;
}
float Input::lookSensitivity() { return TheState().look_sensitivity; }
bool Input::invertLook() { return TheState().invert_look; }

int Input::touchCount() { return static_cast<int>(TheState().touches.size()); }

Touch Input::GetTouch(int index) {
  // The index is a place in the list, not a finger id, and a finger's place may shift when
  // BeginFrame removes ended touches.
  HUNT_FAIL_IF_V(index < 0 || index >= touchCount(), Touch{},
                 fmt::format("Input: touch {} asked for, {} touching.", index, touchCount()));
  return TheState().touches[static_cast<size_t>(index)];
}

bool Input::simulateTouchWithMouse() { return TheState().simulate_touch_with_mouse; }
void Input::SetSimulateTouchWithMouse(bool simulate) { TheState().simulate_touch_with_mouse = simulate; }

bool Input::GetVirtualButton(std::string_view name) { return TheState().virtual_buttons.held.contains(name); }
bool Input::GetVirtualButtonDown(std::string_view name) { return TheState().virtual_buttons.down.contains(name); }
bool Input::GetVirtualButtonUp(std::string_view name) { return TheState().virtual_buttons.up.contains(name); }
Vector2 Input::GetVirtualAxis(std::string_view name) {
  auto& axes = TheState().virtual_axes;
  auto found = axes.find(name);
  return found == axes.end() ? Vector2{} : found->second;
}

void Input::Feed(InputEvent event) {
  // Checked on entry, so Apply and its handlers can rely on known key names and on mouse buttons
  // 0..2.
  if (auto problem = ProblemWith(event); !problem.empty()) {
    Debug::LogWarning(fmt::format("Input: a {} event with {} is ignored.", ToString(event.kind), problem));
    return;
  }
  TheState().pending.push_back(std::move(event));
}

void Input::DispatchPending() {
  State& state = TheState();
  // An event dispatched may feed more (a listener that simulates input); those wait a frame.
  auto events = std::move(state.pending);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly. Looping over the
  // local list also lets Feed append to pending without breaking the iteration.
  state.pending.clear();
  for (auto& event : events) {
    if (state.observer) state.observer(event);
    Apply(event);
  }
}

void Input::BeginFrame() {
  State& state = TheState();
  // Nobody dispatched the last frame's events (a loop without the input hook): late beats lost.
  if (!state.pending.empty()) DispatchPending();
  // Ends the one-frame states before the new frame's events arrive; called after the frame's
  // DispatchPending, this would wipe presses the game has not read yet.
  state.keys.EndFrame();
  state.virtual_buttons.EndFrame();
  state.mouse_motion = {};
  state.wheel = 0;
  std::erase_if(state.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (auto& touch : state.touches) {
    if (touch.phase != TouchPhase::Ended) touch.phase = TouchPhase::Stationary;
  }
}

void Input::SetObserver(Observer observer) { TheState().observer = std::move(observer); }

void Input::ResetForRun() {
  // The observer belongs to whoever set it (the recorder removes itself).
  Observer observer = std::move(TheState().observer);
  // Drops waiting events, held keys, touches and logged names, and puts the sensitivity back to 1.
  // A key held through the reset reads as up until its next KeyDown, and a KeyUp before that marks
  // nothing.
  TheState() = State{};
  TheState().observer = std::move(observer);
  input::ResetPointerTaps();
}

}  // namespace engine
