#include "content/scenes/scenes.h"
#include "content/ui_factory.h"
#include "engine/ui/image.h"
#include "flow/qnt_loading_screen.h"

namespace hunt::content {

void BuildLoadingScreen() {
  auto* canvas = MakeCanvas("Canvas");
  auto* background = MakeStretched("Background", &canvas->transform());
  AddImage(background, {0.04f, 0.05f, 0.04f, 1});
  auto* title = MakeRect("Title", &canvas->transform(), {0.5f, 0.6f}, {900, 120});
  AddText(title, "Loading...", 64);

  auto* bar = MakeRect("LoadingBar", &canvas->transform(), {0.5f, 0.2f}, {1200, 40});
  AddImage(bar, {0.2f, 0.2f, 0.2f, 1});
  auto* fill = MakeStretched("LoadingBarFill", &bar->transform());
  auto* fill_image = AddImage(fill, {0.85f, 0.65f, 0.2f, 1});
  fill_image->type = engine::Image::Type::Filled;
  fill_image->fillMethod = engine::Image::FillMethod::Horizontal;
  fill_image->SetFillAmount(0);

  auto* icon = MakeRect("LoadingIcon", &canvas->transform(), {0.9f, 0.1f}, {96, 96});
  AddImage(icon, {0.85f, 0.65f, 0.2f, 1});

  auto* controller = engine::GameObject::Create("LoadingScreen");
  auto* loading = controller->AddComponent<QNT_LoadingScreen>();
  loading->LoadingBar = bar;
  loading->LoadingBarFill = fill_image;
  loading->LoadingIcon = icon;
}

}  // namespace hunt::content
