/*
 * Tests on-screen buttons, joysticks and touchpads, whose state is read by name through static
 * calls. Input arrives in two ways: virtual events that name their control, and fingers at window
 * pixels that have to land in a control's rectangle. Frame() feeds the events and steps the world,
 * whose input phase dispatches them through a hook, so the reads after it see that frame's state.
 */
#include "packages/touch_controls/touch_controls.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace touch_controls {
namespace {

using engine::InputEvent;
using engine::InputEventKind;

// Names its control directly, so finger id and pixel stay at zero. The value matters for axis
// events and is left out for buttons.
InputEvent Named(InputEventKind kind, const std::string& name, engine::Vector2 value = {}) {
  return {kind, name, 0, {}, value};
}
// Carries no name: the pixel of the first touch picks the control, and the id ties the later move
// and lift to it.
InputEvent Finger(InputEventKind kind, int id, engine::Vector2 pixel) { return {kind, "", id, pixel, {}}; }

// A 1920x1080 window over a canvas of the same size, with controls placed in it; frames run the
// input phase the way the game's runner does.
class TouchControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& world = engine::World::Get();
    world.Reset();
    world.SetClock(&clock_);
    // Nothing else in this fixture dispatches input, so without the hook the fed events would stay
    // pending. The handle is kept because TearDown() needs it to remove the hook.
    hook_ = world.AddHook(engine::World::Phase::Input, &engine::Input::DispatchPending);
    canvas_ = engine::GameObject::Create("Canvas");
    canvas_->AddComponent<engine::RectTransform>();
    canvas_->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    auto& world = engine::World::Get();
    world.RemoveHook(hook_);
    world.Reset();
    world.SetClock(nullptr);
  }

  // Canvas space: origin bottom left; `centre` and `size` in canvas units.
  TouchControl* Add(const std::string& name, ControlKind kind, engine::Vector2 centre, engine::Vector2 size) {
    auto* object = engine::GameObject::Create(name, &canvas_->transform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    // With both anchors in the bottom left corner, anchoredPosition counts from the canvas origin
    // and sizeDelta is the plain size.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->anchoredPosition = centre;
    rect->sizeDelta = size;
    auto* control = object->AddComponent<TouchControl>();
    control->kind = kind;
    return control;
  }
  void Frame(std::initializer_list<InputEvent> events = {}) {
    // Feeding comes after BeginFrame() and before Step(), so events are dispatched in the frame
    // they are passed to. A call without events still starts a new frame, which is what ends a
    // click.
    engine::Input::BeginFrame();
    for (const auto& event : events) engine::Input::Feed(event);
    clock_.Advance(1.0 / 60);
    engine::World::Get().Step();
  }
  // Window pixels have their origin at the top left.
  static engine::Vector2 Pixel(engine::Vector2 canvas) { return {canvas.x, 1080 - canvas.y}; }

  engine::VirtualClock clock_;
  int hook_ = 0;
  engine::GameObject* canvas_ = nullptr;
};

TEST_F(TouchControlsTest, ScenarioStateIsReadByNameWithClickOnceAndPressWhileHeld) {
  Add("Fire", ControlKind::Button, {1700, 200}, {200, 200});
  Frame({Named(InputEventKind::VirtualButtonDown, "Fire")});
  EXPECT_TRUE(TouchControls::GetButtonClick("Fire"));
  EXPECT_TRUE(TouchControls::GetButtonPress("Fire"));
  Frame();
  EXPECT_FALSE(TouchControls::GetButtonClick("Fire")) << "a click lasts one frame";
  EXPECT_TRUE(TouchControls::GetButtonPress("Fire"));
  Frame({Named(InputEventKind::VirtualButtonUp, "Fire")});
  EXPECT_FALSE(TouchControls::GetButtonPress("Fire"));

  Frame({Named(InputEventKind::VirtualButtonDown, "Nowhere")});
  EXPECT_FALSE(TouchControls::GetButtonClick("Nowhere")) << "no control of that name";
}

TEST_F(TouchControlsTest, TouchpadAxisIsScaledByItsSensitivityAndJoystickAxisIsNot) {
  auto* pad = Add("Look Touchpad", ControlKind::Touchpad, {1200, 500}, {600, 400});
  Add("Move Joystick", ControlKind::Joystick, {250, 250}, {300, 300});
  pad->SetSensitivity(2.5f);
  Frame({Named(InputEventKind::VirtualAxis, "Look Touchpad", {0.4f, -0.2f}),
         Named(InputEventKind::VirtualAxis, "Move Joystick", {0.5f, 1})});
  // 0.4 * 2.5 = 1.0 across and -0.2 * 2.5 = -0.5 up, while the joystick's values come back as they
  // were fed.
  EXPECT_FLOAT_EQ(TouchControls::GetAxisHorizontal("Look Touchpad"), 1.0f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxisVertical("Look Touchpad"), -0.5f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Move Joystick").x, 0.5f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Move Joystick").y, 1.0f);

  // Zero, negative and NaN values are ignored, and the last good sensitivity stays.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    pad->SetSensitivity(bad);
    EXPECT_FLOAT_EQ(pad->sensitivity(), 2.5f) << bad;
  }
}

TEST_F(TouchControlsTest, TheKitSwitchAndADisabledControlReadAsReleased) {
  auto* fire = Add("Fire", ControlKind::Button, {1700, 200}, {200, 200});
  Add("Move Joystick", ControlKind::Joystick, {250, 250}, {300, 300});
  Frame(
      {Named(InputEventKind::VirtualButtonDown, "Fire"), Named(InputEventKind::VirtualAxis, "Move Joystick", {1, 0})});
  // The switch hides the state and does not clear it: once it is on again, the button reads as
  // pressed without a new event. No frame runs between these steps, so each read has to look at
  // the switches as they stand.
  TouchControls::SetEnabled(false);
  EXPECT_FALSE(TouchControls::GetButtonPress("Fire"));
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Move Joystick").x, 0);
  TouchControls::SetEnabled(true);
  EXPECT_TRUE(TouchControls::GetButtonPress("Fire"));
  // The group sits on the canvas, the parent of the controls, so the check has to look further up
  // than the button's own object.
  auto* group = canvas_->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_FALSE(TouchControls::GetButtonPress("Fire")) << "a hidden panel";
  // Each cause is undone before the next is tried, so every check has a single reason to read as
  // released.
  group->blocksRaycasts = true;
  fire->SetEnabled(false);
  EXPECT_FALSE(TouchControls::GetButtonPress("Fire"));
  // The object goes inactive before the control is enabled again, which leaves the inactive object
  // as the only reason for the last result.
  fire->gameObject().SetActive(false);
  fire->SetEnabled(true);
  EXPECT_FALSE(TouchControls::GetButtonPress("Fire")) << "inactive object";
}

TEST_F(TouchControlsTest, AFingerDownInsideAButtonHoldsItUntilItLifts) {
  Add("Fire", ControlKind::Button, {1700, 200}, {200, 200});
  // The button spans x 1600 to 1800 and y 100 to 300, half its size of 200 either side of the
  // centre. So (1000, 200) misses it, and (1720, 150) below hits it.
  Frame({Finger(InputEventKind::FingerDown, 3, Pixel({1000, 200}))});
  EXPECT_FALSE(TouchControls::GetButtonPress("Fire")) << "a finger outside the rect";
  Frame({Finger(InputEventKind::FingerUp, 3, Pixel({1000, 200}))});

  Frame({Finger(InputEventKind::FingerDown, 4, Pixel({1720, 150}))});
  EXPECT_TRUE(TouchControls::GetButtonClick("Fire"));
  // Only the touch-down has to be inside the rectangle. This move ends far outside it, and the
  // finger still holds the button, though the click has passed.
  Frame({Finger(InputEventKind::FingerMove, 4, Pixel({100, 100}))});
  EXPECT_FALSE(TouchControls::GetButtonClick("Fire"));
  EXPECT_TRUE(TouchControls::GetButtonPress("Fire")) << "a held finger keeps it even off the rect";
  Frame({Finger(InputEventKind::FingerUp, 4, Pixel({100, 100}))});
  EXPECT_FALSE(TouchControls::GetButtonPress("Fire"));
}

TEST_F(TouchControlsTest, AJoystickFollowsTheFingerAndATouchpadItsMotion) {
  Add("Move Joystick", ControlKind::Joystick, {250, 250}, {300, 300});
  auto* pad = Add("Look Touchpad", ControlKind::Touchpad, {1200, 500}, {600, 400});
  pad->SetSensitivity(2);
  // Two fingers with their own ids, one on each control, must drive both in the same frame without
  // mixing.
  Frame({Finger(InputEventKind::FingerDown, 1, Pixel({250, 250})),
         Finger(InputEventKind::FingerDown, 2, Pixel({1200, 500}))});
  Frame({Finger(InputEventKind::FingerMove, 1, Pixel({325, 250})),
         Finger(InputEventKind::FingerMove, 2, Pixel({1210, 495}))});
  // Half the joystick's reach (150) to the right; 10 right and 5 down on the pad, 10 units each.
  EXPECT_NEAR(TouchControls::GetAxis("Move Joystick").x, 0.5f, 1e-4);
  EXPECT_NEAR(TouchControls::GetAxis("Move Joystick").y, 0, 1e-4);
  // 10 units right make 1, times the sensitivity of 2 gives 2.0. The 5 units down make -0.5, which
  // doubles to -1.0.
  EXPECT_NEAR(TouchControls::GetAxis("Look Touchpad").x, 2.0f, 1e-4);
  EXPECT_NEAR(TouchControls::GetAxis("Look Touchpad").y, -1.0f, 1e-4);
  // The finger is now 650 units above the centre, over four times the reach of 150, so the axis
  // stops at 1. Finger 2 is still down but sends no move, so the touchpad, which reports motion
  // and not position, falls back to 0.
  Frame({Finger(InputEventKind::FingerMove, 1, Pixel({250, 900}))});
  EXPECT_NEAR(TouchControls::GetAxis("Move Joystick").y, 1.0f, 1e-4) << "a full axis at most";
  EXPECT_NEAR(TouchControls::GetAxis("Look Touchpad").x, 0, 1e-4) << "a finger at rest looks nowhere";
  Frame({Finger(InputEventKind::FingerUp, 1, Pixel({250, 900}))});
  EXPECT_NEAR(TouchControls::GetAxis("Move Joystick").y, 0, 1e-4) << "released, centred";
}

}  // namespace
}  // namespace touch_controls
