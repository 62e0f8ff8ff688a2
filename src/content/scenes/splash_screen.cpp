#include "content/panels/settings_panel.h"
#include "content/panels/store_panel.h"
#include "content/scenes/scenes.h"
#include "content/templates/notification_manager.h"
#include "content/templates/sound_controller_template.h"
#include "content/ui_factory.h"
#include "engine/core/resources.h"
#include "engine/ui/raw_image.h"
#include "flow/qnt_initializer.h"
#include "flow/qnt_splash_screen.h"

namespace hunt::content {

void BuildSplashScreen() {
  auto* canvas = MakeCanvas("Canvas");
  auto* background = MakeStretched("Background", &canvas->transform());
  AddImage(background, engine::palette::kBackground);
  auto* logo = MakeRect("BrandLogo", &canvas->transform(), {0.5f, 0.5f}, {512, 512});
  auto* logo_image = AddRawImage(logo);

  // The run-long sound controller; it wakes before the splash asks it for volumes.
  engine::Resources::Instantiate(kSoundControllerTemplate);
  // The run-long settings panel and store, awake before the splash applies the stored values.
  BuildSettingsPanel();
  BuildStorePanel();
  // The run-long reminders: cleared and scheduled again at every start.
  CreateNotificationManager();
  // The start-up fetch runs beside the splash and outlives it.
  engine::GameObject::Create("QNT_Initializer")->AddComponent<QNT_Initializer>();
  auto* controller = engine::GameObject::Create("SplashScreen");
  auto* splash = controller->AddComponent<QNT_SplashScreen>();
  splash->NextScene = Scenes::MainMenu;
  splash->BrandLogo = logo_image;
}

}  // namespace hunt::content
