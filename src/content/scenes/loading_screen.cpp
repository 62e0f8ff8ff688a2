/*
 * Builds the loading screen: a backdrop, a title, a progress bar and an icon, then a separate
 * object whose QNT_LoadingScreen receives the bar, its fill and the icon. The widgets are made
 * first because the component is handed pointers to them.
 */
#include "content/procedural/ui_icons.h"
#include "content/scenes/scenes.h"
#include "content/ui_factory.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/qnt_loading_screen.h"

namespace hunt::content {

void BuildLoadingScreen() {
  auto* canvas = MakeCanvas("Canvas");
  auto* background = MakeStretched("Background", &canvas->transform());
  AddBackdrop(background);
  auto* title = MakeRect("Title", &canvas->transform(), {0.5f, 0.6f}, {900, 120});
  AddText(title, "Loading...", 64)->alignment = engine::TextAnchor::MiddleCenter;

  auto* bar = MakeRect("LoadingBar", &canvas->transform(), {0.5f, 0.2f}, {1200, 40});
  AddSprite(bar, UiSprite::Pill, engine::palette::kSurfaceRaised);
  auto* fill = MakeStretched("LoadingBarFill", &bar->transform());
  auto* fill_image = AddImage(fill, engine::palette::kAccent);
  fill_image->sprite = SpriteOf(UiSprite::Pill);
  // The fill is stretched over the whole bar, so progress shows through the fill amount and not
  // the rect's width. It starts at 0, so the bar is empty until the amount is raised.
  fill_image->type = engine::Image::Type::Filled;
  fill_image->fillMethod = engine::Image::FillMethod::Horizontal;
  fill_image->SetFillAmount(0);

  auto* icon = MakeRect("LoadingIcon", &canvas->transform(), {0.9f, 0.1f}, {96, 96});
  AddImage(icon, engine::palette::kAccent)->sprite = IconOf(UiIcon::Restart);

  auto* controller = engine::GameObject::Create("LoadingScreen");
  auto* loading = controller->AddComponent<QNT_LoadingScreen>();
  loading->LoadingBar = bar;
  loading->LoadingBarFill = fill_image;
  loading->LoadingIcon = icon;
}

}  // namespace hunt::content
