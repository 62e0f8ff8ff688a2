/*
 * Polls one control scheme per update and turns it into calls on the first-person controller, the
 * weapon holder, the character motor and the pick-up script. Awake settles the scheme and fills in
 * missing references before the first update picks between UpdateTouch and UpdateKeyboardMouse.
 * Each target is checked before use, so a rig without one of them loses only those actions. Firing
 * is requested freely here, and the rifle decides whether a shot is due.
 */
#include "hunting/input/fps_input_controller.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/slider.h"
#include "flow/qnt_game_controller.h"
#include "hunting/character_motor/ask_character_motor.h"
#include "hunting/mouse_lock.h"
#include "hunting/pickups/the_player.h"
#include "packages/touch_controls/touch_controls.h"
#include "packages/weapon_kit/fps_controller.h"
#include "packages/weapon_kit/weapon_holder.h"

namespace hunt {
namespace {

using touch_controls::TouchControls;

std::string_view ToString(FPSInputController::Controls controls) {
  return controls == FPSInputController::Controls::PC ? "PC" : "Mobile";
}

}  // namespace

void FPSInputController::SomeRandomFunction() {
  if (!gunHanddle || !ZoomSlider) return;
  float value = ZoomSlider->value();
  // A NaN or infinite value must not reach the cast, whose result would be undefined. Finite ones
  // lose their fraction, so 1.7 becomes 1 and 0.9 becomes 0.
  if (!std::isfinite(value)) return;
  gunHanddle->ZoomAdjust(static_cast<int>(std::trunc(value)));
}

void FPSInputController::Report(nlohmann::ordered_json& fields) const {
  fields["CurrentControls"] = ToString(CurrentControls);
  fields["MouseL"] = MouseL;
  fields["Slider"] = Slider;
}

void FPSInputController::ShowControlsPanel(bool show) {
  if (ControlsPanel) ControlsPanel->SetActive(show);
}

void FPSInputController::Awake() {
  if (!FPSmotor) FPSmotor = GetComponent<weapon_kit::FPSController>();
  // The holder may sit under the camera rather than beside this component.
  if (!gunHanddle) gunHanddle = GetComponentInChildren<weapon_kit::WeaponHolder>(true);
  // Keyboard and mouse only in the development build; a device always plays by touch.
  if (!engine::Application::isEditor()) CurrentControls = Controls::Mobile;
  // Read only after a device build has been forced to Mobile, so that the panel and the cursor
  // match the final scheme.
  bool touch = CurrentControls == Controls::Mobile;
  ShowControlsPanel(touch);
  MouseLock::SetMouseLocked(!touch);
}

void FPSInputController::Start() {
  engine::Application::SetTargetFrameRate(60);
  ThePlayerScript = GetComponent<ThePlayer>();
  Slider = false;
  // Looked up once; while it is null the hint button does nothing.
  QNT_GC = engine::FindObjectOfType<QNT_GameController>();
}

void FPSInputController::Update() {
  // Applied on every update, so a lock set elsewhere lasts only until the next one.
  MouseLock::SetMouseLocked(MouseL);
  if (CurrentControls == Controls::Mobile) {
    UpdateTouch();
  } else {
    UpdateKeyboardMouse();
  }
}

void FPSInputController::UpdateTouch() {
  if (FPSmotor) {
    engine::Vector2 look = TouchControls::GetAxis(LookTouchpad);
    FPSmotor->Aim(look.x, look.y);
    engine::Vector2 move = TouchControls::GetAxis(MoveJoystick);
    // The stick's vertical axis becomes z, the forward direction; y stays 0.
    FPSmotor->Move({move.x, 0, move.y});
  }
  if (TouchControls::GetButtonClick(ScopeButton)) {
    // Zoom is a toggle too, so each click flips the slider's visibility and the scope together.
    Slider = !Slider;
    if (ZoomSlider) ZoomSlider->gameObject().SetActive(Slider);
    if (gunHanddle) gunHanddle->Zoom();
  }
  // Both fire buttons in one frame are two requests; the rifle's fire rate lets one through.
  if (TouchControls::GetButtonClick(ShootButtonL) && gunHanddle) gunHanddle->Shoot();
  if (TouchControls::GetButtonClick(ShootButtonR) && gunHanddle) gunHanddle->Shoot();
  if (TouchControls::GetButtonClick(PickButton)) {
    PickUp();
    // A pick-up click ends this update's handling, so sprint and hint are not read until the next
    // one.
    return;
  }
  if (TouchControls::GetButtonPress(SprintButton)) {
    // Set again on every update while held, because HunterMotorLink keeps easing it towards 1: a
    // physics step of 0.02 s takes 1.7 to 1.672. After release that easing ends the sprint
    // gradually.
    if (auto* motor = GetComponent<ASKCharacterMotor>()) motor->boostMults = kSprintBoost;
    // Sent after the joystick's move, so sprinting runs straight ahead without the stick.
    if (FPSmotor) FPSmotor->Move({0, 0, 1});
  }
  // Asked once a touch: a held button asking every frame would queue one reward per frame for a
  // single video.
  if (TouchControls::GetButtonClick(HintButton) && QNT_GC) QNT_GC->WatchRewardedVideo();
}

void FPSInputController::UpdateKeyboardMouse() {
  using engine::Input;
  auto* motor = GetComponent<ASKCharacterMotor>();
  if (FPSmotor) {
    FPSmotor->Aim(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
    FPSmotor->Move({Input::GetAxis("Horizontal"), 0, Input::GetAxis("Vertical")});
  }
  bool shift = Input::GetKey("left shift");
  if (motor) {
    motor->inputJump = Input::GetButton("Jump");
    if (shift) motor->boostMults = kSprintBoost;
  }
  // Left Shift both sprints and holds the breath.
  if (FPSmotor) FPSmotor->BreathHoldTarget = shift ? 0 : 1;
  if (gunHanddle) {
    // Fire1 is read as held and asks for a shot on every update, leaving the pace to the rifle.
    // Fire2 must be read as a fresh press, since a held toggle would flip the scope each time.
    if (Input::GetButton("Fire1")) gunHanddle->Shoot();
    if (Input::GetButtonDown("Fire2")) gunHanddle->Zoom();
    float wheel = Input::GetAxis("Mouse ScrollWheel");
    // Only the wheel's sign counts, so a fast spin still moves one step per update.
    if (wheel < 0) gunHanddle->ZoomAdjust(-1);
    if (wheel > 0) gunHanddle->ZoomAdjust(1);
    if (Input::GetKeyDown("r")) gunHanddle->Reload();
    if (Input::GetKeyDown("q")) gunHanddle->SwitchWeapon();
    // Each press moves the aim offset by one unit, which Gun::AimDirection scales to 0.001 of the
    // direction.
    if (Input::GetKeyDown("z")) gunHanddle->OffsetAdjust({0, -1});
    if (Input::GetKeyDown("x")) gunHanddle->OffsetAdjust({0, 1});
    if (Input::GetKeyDown("c")) gunHanddle->OffsetAdjust({-1, 0});
    if (Input::GetKeyDown("v")) gunHanddle->OffsetAdjust({1, 0});
  }
  if (Input::GetKeyDown("p")) PickUp();
}

void FPSInputController::PickUp() {
  if (ThePlayerScript) ThePlayerScript->PickUp();
}

}  // namespace hunt
