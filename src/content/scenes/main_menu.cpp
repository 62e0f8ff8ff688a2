#include "content/scenes/scenes.h"
#include "content/ui_factory.h"

namespace hunt::content {

// The screen's controller and widgets arrive with its menu; it shows its title meanwhile.
void BuildMainMenu() {
  auto* canvas = MakeCanvas("Canvas");
  auto* background = MakeStretched("Background", &canvas->transform());
  AddImage(background, {0.06f, 0.09f, 0.06f, 1});
  auto* title = MakeRect("Title", &canvas->transform(), {0.5f, 0.85f}, {1200, 120});
  AddText(title, "Main Menu", 72);
}

}  // namespace hunt::content
