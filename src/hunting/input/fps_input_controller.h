#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace weapon_kit {
class FPSController;
class WeaponHolder;
}  // namespace weapon_kit

namespace hunt {

class QNT_GameController;
class ThePlayer;
class ASKCharacterMotor;

// Maps the player's input to the hunter rig: look, walk, sprint, jump, shoot, scope, reload, aim
// offset, pick-up and the hint. Touch controls (Mobile) read the on-screen kit by name; keyboard and
// mouse (PC, the development build only) read engine::Input. The scheme is settled at creation.
class FPSInputController : public engine::Component {
 public:
  enum class Controls : int32_t { Mobile = 0, PC = 1 };

  Controls CurrentControls = Controls::Mobile;
  engine::Ref<weapon_kit::WeaponHolder> gunHanddle;
  engine::Ref<weapon_kit::FPSController> FPSmotor;

  std::string MoveJoystick = "Move Joystick";
  std::string LookTouchpad = "Look Touchpad";
  std::string ScopeButton = "Scope";
  std::string ShootButtonL = "ShootLeft";
  std::string ShootButtonR = "ShootRight";
  std::string PickButton = "Pick";
  std::string SprintButton = "Sprint";
  std::string HintButton = "Hint";

  engine::Ref<engine::GameObject> ControlsPanel;
  engine::Ref<QNT_GameController> QNT_GC;
  engine::Ref<ThePlayer> ThePlayerScript;
  // The pick-up button; ThePlayer enables and disables its button component.
  engine::Ref<engine::GameObject> PickButtonGO;
  bool MouseL = false;
  engine::Ref<engine::Slider> ZoomSlider;
  bool Slider = false;

  // The motor's speed multiplier while sprinting.
  static constexpr float kSprintBoost = 1.7f;

  // Bound to the zoom slider's value change: one scope step in for a value of 1 or more (truncated
  // toward zero), one step out below.
  void SomeRandomFunction();

  // CurrentControls, MouseL, Slider.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void UpdateTouch();
  void UpdateKeyboardMouse();
  void PickUp();
  void ShowControlsPanel(bool show);
};

}  // namespace hunt
