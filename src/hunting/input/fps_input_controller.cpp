#include "hunting/input/fps_input_controller.h"

namespace hunt {

void FPSInputController::SomeRandomFunction() {}
void FPSInputController::Report(nlohmann::ordered_json& fields) const {
  fields["CurrentControls"] = CurrentControls == Controls::PC ? "PC" : "Mobile";
  fields["MouseL"] = MouseL;
  fields["Slider"] = Slider;
}
void FPSInputController::Awake() {}
void FPSInputController::Start() {}
void FPSInputController::Update() {}
void FPSInputController::UpdateTouch() {}
void FPSInputController::UpdateKeyboardMouse() {}

}  // namespace hunt
