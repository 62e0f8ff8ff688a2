/*
 * Connects the hunters' touch pads to the director and adds a sensitivity slider and an auto-fire
 * switch to the pause screen. The pads are wired first, so they are connected even when there is
 * no pause screen to hold the widgets. The widgets call back into the director, which also
 * receives pointers to the slider and the knob.
 */
#include "content/scenes/game_play/aim_settings.h"

#include "content/scenes/game_play/widget_helpers.h"
#include "content/ui_factory.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "hunting/the_game_manager.h"
#include "packages/touch_controls/touch_controls.h"

namespace hunt::content {
namespace {

// Slow enough to track a bird through the scope, fast enough to turn round in one swipe.
constexpr float kLeastSensitivity = 0.2f;
constexpr float kMostSensitivity = 3;
constexpr const char* kLookPadName = "Look Touchpad";

// Gives null when the controls, the named child or its TouchControl is absent, so callers must
// check.
touch_controls::TouchControl* LookPadOf(const PlayerAttributesGameplay& hunter) {
  engine::CanvasGroup* controls = hunter.PlayerControls.Get();
  engine::Transform* pad = controls ? controls->transform().Find(kLookPadName) : nullptr;
  return pad ? pad->gameObject().GetComponent<touch_controls::TouchControl>() : nullptr;
}

// Hunters without a pad are skipped: if only the second and third have one, the second's becomes
// LookPad and the third's joins OtherLookPads. A LookPad that is already set is kept.
void WireLookPads(TheGameManager& director, const std::vector<PlayerAttributesGameplay>& hunters) {
  for (const auto& hunter : hunters) {
    touch_controls::TouchControl* pad = LookPadOf(hunter);
    if (!pad) continue;
    if (!director.LookPad) {
      director.LookPad = pad;
    } else {
      director.OtherLookPads.emplace_back(pad);
    }
  }
}

}  // namespace

void BuildAimSettings(TheGameManager& director, const GamePlayHud& hud,
                      const std::vector<PlayerAttributesGameplay>& hunters) {
  WireLookPads(director, hunters);
  engine::GameObject* pause = hud.ui.PauseScreen.Get();
  if (!pause) return;
  engine::Ref<TheGameManager> to(&director);
  auto& panel = pause->transform();

  MakeLabel("SensitivityLabel", &panel, "Aim sensitivity", 32, {0.8f, 0.62f}, {420, 60});
  auto* slider = AddSlider(MakeRect("SettingsSlider", &panel, {0.8f, 0.55f}, {420, 48}));
  slider->SetMinValue(kLeastSensitivity);
  slider->SetMaxValue(kMostSensitivity);
  // The starting value 1 lies inside the range set just before, and setting it without notify
  // raises no change while the scene is being built.
  slider->SetValueWithoutNotify(1);
  slider->onValueChanged.Add([to](float) {
    if (to) to->SetSensitivity();
  });
  director.SettingsSlider = slider;

  MakeLabel("AutoFireLabel", &panel, "Auto-fire", 32, {0.8f, 0.43f}, {420, 60});
  auto* toggle = MakeButton("ToggleAutoFire", &panel, "", {0.8f, 0.36f}, {120, 56}, [to] {
    if (to) to->ToggleAutoFire();
  });
  // The knob slides to x 26 for on and -26 for off (the director moves it).
  auto* knob = AddImage(MakeRect("autoFireKnob", &toggle->transform(), {0.5f, 0.5f}, {48, 48}), engine::Color::white());
  // The knob is drawn over the middle of the button and would otherwise take presses meant for it.
  knob->raycastTarget = false;
  director.autoFireKnob = knob;
}

}  // namespace hunt::content
