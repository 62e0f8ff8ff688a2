#include "hunting/scene/um_tutorial_controller.h"

namespace hunt {

void UM_TutorialController::Report(nlohmann::ordered_json& fields) const {
  fields["currentTutorial"] = currentTutorial;
  fields["ChildCount"] = ChildCount;
}
void UM_TutorialController::Start() {}

}  // namespace hunt
