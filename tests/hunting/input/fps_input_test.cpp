/*
 * Feeds input events to the hunter's input controller and checks what reaches the motor, the
 * first-person controller and the rifle. Rig builds the scene for a touch or keyboard scheme, and
 * Frame then queues events and runs one step, in which a hook dispatches them before the
 * components read them. A recording weapon under the holder keeps the relayed requests, so the
 * tests can count them and compare their order. Keyboard tests must turn the editor flag on before
 * calling Rig, because the scheme is already settled when Rig returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/application.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/physics/physics_fixture.h"
#include "engine/ui/slider.h"
#include "hunting/character_motor/ask_character_motor.h"
#include "hunting/gun/hunter_motor_link.h"
#include "hunting/input/fps_input_controller.h"
#include "hunting/pickups/the_player.h"
#include "packages/touch_controls/touch_controls.h"
#include "packages/weapon_kit/fps_controller.h"
#include "packages/weapon_kit/weapon.h"
#include "packages/weapon_kit/weapon_holder.h"

namespace hunt {
namespace {

using engine::GameObject;
using engine::InputEvent;
using engine::InputEventKind;
using engine::Vector3;
using engine::physics_test::BuildScope;
using touch_controls::ControlKind;
using touch_controls::TouchControl;

// Writes down what the weapon holder relays to the selected weapon.
class RecordingWeapon : public weapon_kit::Weapon {
 public:
  std::vector<std::string> requests;
  std::vector<int> zoomSteps;
  std::vector<engine::Vector2> offsets;

  void SetActive(bool) override {}
  void SetCamera(engine::Camera*, float) override {}
  void Shoot() override { requests.push_back("shoot"); }
  void Zoom() override { requests.push_back("zoom"); }
  void ZoomToggle() override { requests.push_back("zoom toggle"); }
  // Keeps the raw number and not just its sign, so the tests can see how a slider value or a wheel
  // turn was converted.
  void ZoomDelta(int plus) override { zoomSteps.push_back(plus); }
  void Reload() override { requests.push_back("reload"); }
  void OffsetAdjust(engine::Vector2 adj) override { offsets.push_back(adj); }
  int Count(std::string_view request) const {
    return static_cast<int>(std::count(requests.begin(), requests.end(), request));
  }
};

// The value matters for axis events; button and key events leave it at zero.
InputEvent Named(InputEventKind kind, const std::string& name, engine::Vector2 value = {}) {
  return {kind, name, 0, {}, value};
}

// A hunter on a floor with the rig's components, its on-screen controls under a panel, and frames
// that run the input phase as the game does.
class FpsInputTest : public engine::physics_test::PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    // Events passed to Feed wait until this hook dispatches them in the input phase, so without it
    // no test event would arrive.
    hook_ = engine::World::Get().AddHook(engine::World::Phase::Input, &engine::Input::DispatchPending);
    Floor();
  }
  void TearDown() override {
    // The hook and the editor flag live outside the fixture, so both are undone here to keep them
    // from leaking into the next test.
    engine::World::Get().RemoveHook(hook_);
    engine::Application::SetEditor(false);
    PhysicsFixture::TearDown();
  }

  FPSInputController* Rig(FPSInputController::Controls controls) {
    // The build stays open until the function returns, so the fields assigned to the input
    // component at the end are set before it closes.
    BuildScope build;
    panel_ = engine::GameObject::Create("Controls");
    // Events address the controls by these names, so a renamed control no longer receives what the
    // tests feed it.
    for (auto [name, kind] : {std::pair{"Move Joystick", ControlKind::Joystick},
                              {"Look Touchpad", ControlKind::Touchpad},
                              {"Scope", ControlKind::Button},
                              {"ShootLeft", ControlKind::Button},
                              {"ShootRight", ControlKind::Button},
                              {"Pick", ControlKind::Button},
                              {"Sprint", ControlKind::Button},
                              {"Hint", ControlKind::Button}}) {
      engine::GameObject::Create(name, &panel_->transform())->AddComponent<TouchControl>()->kind = kind;
    }
    slider_ = engine::GameObject::Create("ZoomSlider")->AddComponent<engine::Slider>();
    auto* hunter = engine::GameObject::Create("Hunter");
    hunter->transform().localPosition = {0, 0, 0};
    hunter->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
    motor_ = hunter->AddComponent<ASKCharacterMotor>();
    hunter->AddComponent<HunterMotorLink>();
    engine::GameObject::Create("Camera", &hunter->transform())->transform().localPosition = {0, 1.7f, 0};
    fps_ = hunter->AddComponent<weapon_kit::FPSController>();
    hunter->AddComponent<weapon_kit::WeaponHolder>();
    // The rifle has to be a descendant of the hunter, because the holder on the hunter collects
    // its weapons from below itself.
    weapon_ = engine::GameObject::Create("Rifle", &hunter->transform())->AddComponent<RecordingWeapon>();
    auto* input = hunter->AddComponent<FPSInputController>();
    input->CurrentControls = controls;
    input->ControlsPanel = panel_;
    input->ZoomSlider = slider_;
    return input;
  }
  void Frame(std::initializer_list<InputEvent> events = {}) {
    // A new input frame must open before the events are fed, so that a press counts as new in this
    // frame and merely as held in the next.
    engine::Input::BeginFrame();
    for (const auto& event : events) engine::Input::Feed(event);
    Steps(1);
  }

  int hook_ = 0;
  engine::GameObject* panel_ = nullptr;
  engine::Slider* slider_ = nullptr;
  ASKCharacterMotor* motor_ = nullptr;
  weapon_kit::FPSController* fps_ = nullptr;
  RecordingWeapon* weapon_ = nullptr;
};

TEST_F(FpsInputTest, OnADeviceTheTouchSchemeIsForcedWithThePanelShownAndTheCursorFree) {
  // Hidden beforehand, so that a visible cursor afterwards can only come from the touch scheme.
  engine::Cursor::SetVisible(false);
  // Asks for the keyboard scheme with the editor flag off, which the controller overrides with the
  // touch scheme.
  auto* input = Rig(FPSInputController::Controls::PC);
  EXPECT_EQ(input->CurrentControls, FPSInputController::Controls::Mobile);
  EXPECT_TRUE(panel_->activeSelf());
  EXPECT_TRUE(engine::Cursor::visible());
  Frame();
  Frame({Named(InputEventKind::VirtualButtonDown, "ShootLeft")});
  EXPECT_EQ(weapon_->Count("shoot"), 1);
}

TEST_F(FpsInputTest, InTheDevelopmentBuildTheKeyboardSchemeHidesThePanelAndLocksTheCursor) {
  engine::Application::SetEditor(true);
  auto* input = Rig(FPSInputController::Controls::PC);
  EXPECT_EQ(input->CurrentControls, FPSInputController::Controls::PC);
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
  Frame();
  EXPECT_TRUE(engine::Cursor::visible()) << "MouseL false frees the cursor on the first frame";
  // With MouseL set, the next frame hides and locks the cursor again, so the flag is read while
  // running and not just at the start.
  input->MouseL = true;
  Frame();
  EXPECT_FALSE(engine::Cursor::visible());
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
}

TEST_F(FpsInputTest, TouchJoystickMovesTouchpadLooksAndButtonsReachTheRifle) {
  Rig(FPSInputController::Controls::Mobile);
  Frame();
  Frame({Named(InputEventKind::VirtualAxis, "Move Joystick", {0, 1}),
         Named(InputEventKind::VirtualAxis, "Look Touchpad", {0.5f, 0})});
  EXPECT_NEAR(fps_->moveDirection().z, 1, 1e-4);
  EXPECT_NEAR(motor_->inputMoveDirection.z, 1, 1e-4);
  // The yaw starts at zero, so this is the turn from one frame at the normal sensitivity.
  float yaw_one = fps_->rotationX;
  EXPECT_GT(yaw_one, 0);
  touch_controls::TouchControls::Find("Look Touchpad")->SetSensitivity(2);
  // No new axis event is fed: the touchpad keeps its last value of 0.5, and the doubled
  // sensitivity adds twice the first turn, making three times yaw_one in total.
  Frame();
  EXPECT_NEAR(fps_->rotationX - yaw_one, 2 * yaw_one, 1e-3) << "the touchpad's sensitivity doubles the turn";
  EXPECT_FALSE(motor_->inputJump);

  Frame({Named(InputEventKind::VirtualAxis, "Move Joystick", {}),
         Named(InputEventKind::VirtualAxis, "Look Touchpad", {}), Named(InputEventKind::VirtualButtonDown, "ShootLeft"),
         Named(InputEventKind::VirtualButtonDown, "ShootRight")});
  EXPECT_EQ(weapon_->Count("shoot"), 2) << "both fire buttons are two requests";
  Frame();
  EXPECT_EQ(weapon_->Count("shoot"), 2) << "a held fire button shoots once";
}

TEST_F(FpsInputTest, ScopeClickedTwiceShowsThenHidesTheSliderAndZoomsTwice) {
  auto* input = Rig(FPSInputController::Controls::Mobile);
  Frame();
  EXPECT_FALSE(input->Slider);
  Frame({Named(InputEventKind::VirtualButtonDown, "Scope")});
  EXPECT_TRUE(input->Slider);
  EXPECT_TRUE(slider_->gameObject().activeSelf());
  // The button has to be released first, otherwise the second press would not count as a new
  // click.
  Frame({Named(InputEventKind::VirtualButtonUp, "Scope")});
  Frame({Named(InputEventKind::VirtualButtonDown, "Scope")});
  // Each click flips the slider flag, so two clicks restore it, while each of them also sends its
  // own zoom request.
  EXPECT_FALSE(input->Slider);
  EXPECT_FALSE(slider_->gameObject().activeSelf());
  EXPECT_EQ(weapon_->Count("zoom"), 2);
}

TEST_F(FpsInputTest, SprintRunsStraightForwardBoostedWhateverTheJoystickSays) {
  Rig(FPSInputController::Controls::Mobile);
  Frame();
  // The joystick points fully left, which alone would give x = -1; sprint replaces that direction
  // with straight ahead instead of adding to it.
  Frame({Named(InputEventKind::VirtualAxis, "Move Joystick", {-1, 0}),
         Named(InputEventKind::VirtualButtonDown, "Sprint")});
  EXPECT_FLOAT_EQ(motor_->boostMults, FPSInputController::kSprintBoost);
  EXPECT_NEAR(fps_->moveDirection().x, 0, 1e-4);
  EXPECT_NEAR(fps_->moveDirection().z, 1, 1e-4);
}

TEST_F(FpsInputTest, PickClickedWithSprintPicksUpAndReadsNothingMoreThatFrame) {
  Rig(FPSInputController::Controls::Mobile);
  auto* player = motor_->gameObject().AddComponent<ThePlayer>();
  GameObject* bird = nullptr;
  {
    BuildScope build;
    bird = GameObject::Create("Bird");
    auto* body = GameObject::Create("Body", &bird->transform());
    // The collider sits two levels below the bird, so the pick-up has to climb from it to the bird
    // and deactivate the whole object.
    player->ColliderInRange = GameObject::Create("Trigger", &body->transform())->AddComponent<engine::SphereCollider>();
  }
  Frame();
  Frame({Named(InputEventKind::VirtualButtonDown, "Pick"), Named(InputEventKind::VirtualButtonDown, "Sprint")});
  EXPECT_FALSE(bird->activeSelf()) << "the bird in range was picked up";
  EXPECT_FLOAT_EQ(motor_->boostMults, 1) << "the sprint button is not read in the pick-up frame";
  // Sprint was never released, so it still counts as held and takes effect one frame after the
  // pick-up.
  Frame();
  EXPECT_FLOAT_EQ(motor_->boostMults, FPSInputController::kSprintBoost);
}

TEST_F(FpsInputTest, ZoomSliderValueIsTruncatedTowardZero) {
  auto* input = Rig(FPSInputController::Controls::Mobile);
  Frame();
  // The range has to include negative numbers, or -1.5 could not be set.
  slider_->SetMinValue(-3);
  slider_->SetMaxValue(3);
  for (float value : {2.7f, 0.9f, -1.5f}) {
    // Setting the value silently keeps the slider from sending its own change, so each entry
    // recorded comes from the direct call below.
    slider_->SetValueWithoutNotify(value);
    input->SomeRandomFunction();
  }
  ASSERT_EQ(weapon_->zoomSteps.size(), 3u);
  // The rifle takes 1 or more as one step in and anything below as one step out.
  EXPECT_EQ(weapon_->zoomSteps[0], 2);
  // Truncation turns 0.9 into 0, which the rifle treats as a step out even though the slider is
  // above zero.
  EXPECT_EQ(weapon_->zoomSteps[1], 0);
  // Rounding down would give -2 for -1.5; cutting toward zero gives -1.
  EXPECT_EQ(weapon_->zoomSteps[2], -1);
}

TEST_F(FpsInputTest, KeyboardAndMouseReachTheMotorAndTheRifle) {
  engine::Application::SetEditor(true);
  Rig(FPSInputController::Controls::PC);
  Frame();
  Frame({Named(InputEventKind::KeyDown, "left shift"), Named(InputEventKind::KeyDown, "w"),
         Named(InputEventKind::KeyDown, "space")});
  EXPECT_FLOAT_EQ(motor_->boostMults, FPSInputController::kSprintBoost);
  EXPECT_FLOAT_EQ(fps_->BreathHoldTarget, 0) << "Left Shift also holds the breath";
  EXPECT_TRUE(motor_->inputJump);
  EXPECT_NEAR(fps_->moveDirection().z, 1, 1e-4);
  // The w key is not released here and stays held for the rest of the test.
  Frame({Named(InputEventKind::KeyUp, "left shift"), Named(InputEventKind::KeyUp, "space")});
  EXPECT_FLOAT_EQ(fps_->BreathHoldTarget, 1);
  EXPECT_FALSE(motor_->inputJump);

  // Left Ctrl acts as Fire1 and Left Alt as Fire2. Both stay down for two frames, which gives two
  // shots but a single zoom.
  Frame({Named(InputEventKind::KeyDown, "left ctrl"), Named(InputEventKind::KeyDown, "left alt")});
  Frame();
  EXPECT_EQ(weapon_->Count("shoot"), 2) << "Fire1 shoots every frame it is held";
  EXPECT_EQ(weapon_->Count("zoom"), 1) << "Fire2 zooms on the frame it goes down";
  // Only the wheel's direction counts: -1 gives a step of -1, and a turn of 2 gives just 1.
  Frame({Named(InputEventKind::KeyUp, "left ctrl"), {InputEventKind::Wheel, "", 0, {}, {0, -1}}});
  Frame({{InputEventKind::Wheel, "", 0, {}, {0, 2}}});
  EXPECT_EQ(weapon_->zoomSteps, (std::vector<int>{-1, 1}));
  Frame({Named(InputEventKind::KeyDown, "r"), Named(InputEventKind::KeyDown, "z"), Named(InputEventKind::KeyDown, "x"),
         Named(InputEventKind::KeyDown, "c"), Named(InputEventKind::KeyDown, "v")});
  EXPECT_EQ(weapon_->Count("reload"), 1);
  // The four keys pressed in one frame give four separate one-unit offsets, and the comparison
  // fixes their order as well as their values.
  EXPECT_EQ(weapon_->offsets, (std::vector<engine::Vector2>{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}));
}

}  // namespace
}  // namespace hunt
