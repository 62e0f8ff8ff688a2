#include "hunting/scene/info_button.h"

namespace hunt::Umbrel {

void InfoButton::ToggleButtons() { toggle = !toggle; }
void InfoButton::Report(nlohmann::ordered_json& fields) const { fields["toggle"] = toggle; }
void InfoButton::Start() { toggle = false; }

}  // namespace hunt::Umbrel
