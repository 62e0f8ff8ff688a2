/*
 * Turns touches, the mouse and scenario-driven virtual input into axes and button states that the
 * game reads by object name. Enabled controls join one shared list; Find picks the match from it
 * and brings it up to date, and the getters combine its finger state with the virtual state in
 * engine::Input. A control keeps the finger that pressed it until that finger lifts, the control
 * is hidden or disabled, or the kit is seen switched off; after that a new press is needed.
 */
#include "packages/touch_controls/touch_controls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/instance_registry.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace touch_controls {
namespace {

// Both values share `finger_` with real touch ids, so no touch may carry either of them.
constexpr int kNoFinger = -1;
constexpr int kMouseFinger = -2;
// Canvas units of touchpad motion in one frame that make an axis of 1, when `range` is unset.
constexpr float kTouchpadUnits = 10;

struct KitState {
  std::vector<TouchControl*> controls;  // enabled, in the order they were enabled
  bool enabled = true;
};

// Built on first use, so it does not depend on the order in which other files' static objects are
// set up.
KitState& Kit() {
  static KitState state;
  return state;
}

const engine::ResetHook kResetKit{"TouchControls", &TouchControls::ResetForRun};

// A window pixel (origin top left) in the canvas space of `object`'s root canvas (origin bottom left).
engine::Vector2 CanvasPointOf(const engine::GameObject& object, engine::Vector2 pixel) {
  // In a 1920x1080 window over a 960x540 canvas, pixel (480, 270) becomes (240, 405): a quarter
  // across, and three quarters up after the flip.
  engine::Vector2 size = engine::CanvasSpaceOf(engine::RootCanvasOf(object)).size;
  return {pixel.x / static_cast<float>(engine::Screen::width()) * size.x,
          (1 - pixel.y / static_cast<float>(engine::Screen::height())) * size.y};
}

// A panel hidden by its canvas group (not catching the pointer) hides its controls too.
bool Shown(const TouchControl& control) { return engine::EffectiveGroupState(control.gameObject()).blocksRaycasts; }

// Only vectors longer than 1 are shortened, so (3, 4) becomes (0.6, 0.8) and a zero vector is
// never divided by its length.
engine::Vector2 ClampLength(engine::Vector2 v) {
  float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 1 ? v * (1 / length) : v;
}

}  // namespace

std::string_view ToString(ControlKind kind) {
  switch (kind) {
    case ControlKind::Joystick:
      return "joystick";
    case ControlKind::Touchpad:
      return "touchpad";
    case ControlKind::Button:
      return "button";
  }
  return "button";
}

void TouchControl::SetSensitivity(float sensitivity) {
  // NaN passes a plain `<= 0` test, so finiteness is checked as well.
  if (!std::isfinite(sensitivity) || sensitivity <= 0) {
    engine::Debug::LogWarning(fmt::format("Touch control \"{}\": sensitivity {} is not a positive number; kept {}",
                                          gameObject().name, sensitivity, sensitivity_));
    return;
  }
  sensitivity_ = sensitivity;
}

void TouchControl::Report(nlohmann::ordered_json& fields) const {
  fields["kind"] = ToString(kind);
  fields["name"] = gameObject().name;
  fields["sensitivity"] = sensitivity_;
  // What the game reads by this name, when this is the control it finds.
  bool read = TouchControls::Find(gameObject().name) == this;
  // When a namesake is found first, or this control is hidden, it reports a zero axis and not
  // held, not the other control's values.
  engine::Vector2 axis = read ? TouchControls::GetAxis(gameObject().name) : engine::Vector2{};
  fields["axis"] = {axis.x, axis.y};
  fields["held"] = read && TouchControls::GetButtonPress(gameObject().name);
}

// Joins at the end, so of two usable controls with the same name the one enabled earlier is found.
void TouchControl::OnEnable() { Kit().controls.push_back(this); }

void TouchControl::OnDisable() {
  // Otherwise a control disabled in mid-press would still hold the old finger when enabled again.
  Release();
  std::erase(Kit().controls, this);
}

// The list holds raw pointers, so the entry must not outlive the control; erasing one that is
// already gone does nothing.
void TouchControl::OnDestroy() { std::erase(Kit().controls, this); }

// `last_point_` can stay stale, because a new press sets it before it is read.
void TouchControl::Release() {
  finger_ = kNoFinger;
  clicked_ = false;
  finger_axis_ = {};
}

void TouchControl::Update() { Refresh(); }

// The finger (or mouse) holding the control is followed from the frame it went down inside the
// rect until it lifts, even when it slides off.
void TouchControl::Refresh() {
  if (refreshed_frame_ == engine::Time::frameCount()) return;
  // Marked before any work: a second pass in the same frame would clear the click and turn the
  // touchpad's motion into zero.
  refreshed_frame_ = engine::Time::frameCount();
  clicked_ = false;
  if (!TouchControls::enabled() || !Shown(*this)) {
    Release();
    return;
  }
  const engine::GameObject& object = gameObject();
  engine::Rect rect = engine::ScreenRectOf(object);
  bool holding = false;
  engine::Vector2 point;
  if (finger_ == kNoFinger) {
    for (int i = 0; i < engine::Input::touchCount() && !holding; ++i) {
      engine::Touch touch = engine::Input::GetTouch(i);
      engine::Vector2 p = CanvasPointOf(object, touch.position);
      // A touch that slides in from outside is not taken. Each control searches for itself, so
      // overlapping controls can hold the same touch.
      if (touch.phase == engine::TouchPhase::Began && rect.Contains(p)) {
        finger_ = touch.fingerId;
        point = p;
        holding = true;
      }
    }
    if (!holding && !engine::Input::simulateTouchWithMouse() && engine::Input::GetMouseButtonDown(0)) {
      engine::Vector2 p = CanvasPointOf(object, engine::Input::mousePosition());
      if (rect.Contains(p)) {
        finger_ = kMouseFinger;
        point = p;
        holding = true;
      }
    }
    if (holding) {
      // The press point becomes the starting point, so a touchpad reads zero motion in the frame
      // of the press.
      last_point_ = point;
      clicked_ = true;
    }
  } else if (finger_ == kMouseFinger) {
    holding = engine::Input::GetMouseButton(0);
    point = CanvasPointOf(object, engine::Input::mousePosition());
  } else {
    // A touch that is no longer listed counts as lifted, just like one that has ended.
    for (int i = 0; i < engine::Input::touchCount() && !holding; ++i) {
      engine::Touch touch = engine::Input::GetTouch(i);
      if (touch.fingerId == finger_ && touch.phase != engine::TouchPhase::Ended) {
        point = CanvasPointOf(object, touch.position);
        holding = true;
      }
    }
  }
  if (!holding) {
    Release();
    return;
  }
  if (kind == ControlKind::Joystick) {
    // With no range set, a 200x120 rect gives a reach of 60, so a finger 30 units right of the
    // centre reads 0.5. The floor of 1 keeps a collapsed rect from dividing by zero.
    float reach = range > 0 ? range : std::max(1.0f, std::min(rect.width, rect.height) / 2);
    engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    finger_axis_ = ClampLength((point - centre) * (1 / reach));
  } else if (kind == ControlKind::Touchpad) {
    // Not clamped, unlike the joystick: 25 units in one frame with no range set give 2.5. A
    // resting finger gives zero.
    finger_axis_ = (point - last_point_) * (1 / (range > 0 ? range : kTouchpadUnits));
    last_point_ = point;
  }
}

engine::Vector2 TouchControls::GetAxis(std::string_view name) {
  TouchControl* control = Find(name);
  if (!control || control->kind == ControlKind::Button) return {};
  // A finger on the control wins over a scenario's held value.
  engine::Vector2 axis = control->finger_ != kNoFinger ? control->finger_axis_ : engine::Input::GetVirtualAxis(name);
  // Sensitivity scales the virtual value too; an axis of 2.5 at sensitivity 0.4 reads as 1.
  return control->kind == ControlKind::Touchpad ? axis * control->sensitivity() : axis;
}

bool TouchControls::GetButtonClick(std::string_view name) {
  TouchControl* control = Find(name);
  return control && (control->clicked_ || engine::Input::GetVirtualButtonDown(name));
}

// The kind is not checked, so a held joystick or touchpad also counts as pressed.
bool TouchControls::GetButtonPress(std::string_view name) {
  TouchControl* control = Find(name);
  return control && (control->finger_ != kNoFinger || engine::Input::GetVirtualButton(name));
}

TouchControl* TouchControls::Find(std::string_view name) {
  if (!Kit().enabled) return nullptr;
  for (TouchControl* control : Kit().controls) {
    // Hidden or inactive controls are passed over, which lets a later one with the same name
    // answer.
    if (control->gameObject().name == name && control->isActiveAndEnabled() && Shown(*control)) {
      // Lets a reader that runs before the control's own Update still see this frame's input.
      control->Refresh();
      return control;
    }
  }
  return nullptr;
}

// Readers get nothing from this moment, but a held finger is dropped only at the control's next
// Refresh.
void TouchControls::SetEnabled(bool enabled) { Kit().enabled = enabled; }

bool TouchControls::enabled() { return Kit().enabled; }

// Controls that are still alive are not told; one is found again only after its OnEnable runs once
// more.
void TouchControls::ResetForRun() {
  Kit().controls.clear();
  Kit().enabled = true;
}

}  // namespace touch_controls
