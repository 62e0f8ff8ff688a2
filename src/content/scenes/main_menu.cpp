// The main menu: its panels, buttons, exit confirmation and cover, wired to QNT_MainMenu, with the
// designer's values from "Content/MainMenu/MainMenu": "NextScene", "EnableLoadingScreen",
// "EnableSurvivalMode", "SurvivalModeScene" and the panels' shown anchored positions
// "BottomPanel", "UpperLeftPanel", "UpperRightPanel" ([x, y]).

#include "content/scenes/game_play/content_reader.h"
#include "content/scenes/menus/menu_widgets.h"
#include "content/scenes/scenes.h"
#include "content/ui_factory.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "flow/qnt_main_menu.h"

namespace hunt::content {
namespace {

using MenuOperation = void (QNT_MainMenu::*)();
constexpr engine::Vector2 kMainMenuButtonSize{210, 110};
constexpr engine::Vector2 kSmallButton{120, 110};

// Carries what the panel builders share. `menu` is a Ref for the button callbacks, which outlive
// the build and must cope with a destroyed menu. `ui` is a plain reference into the component
// itself, so what a builder stores there reaches the menu at once, and a MenuBuild must not be
// kept once the build is over.
struct MenuBuild {
  engine::Ref<QNT_MainMenu> menu;
  MainMenu_UI& ui;
};

// `shown_at` is the offset from the anchor point. The RectTransform is returned because the menu's
// panel fields hold that type; BuildMainMenu goes back through its object to hang the buttons.
engine::RectTransform* MakePanel(const std::string& name, engine::Transform& canvas, engine::Vector2 anchor,
                                 engine::Vector2 size, engine::Vector2 shown_at) {
  auto* panel = MakeRect(name, &canvas, anchor, size, shown_at);
  return panel->GetComponent<engine::RectTransform>();
}

// A button the menu hides and shows as a whole: the field's object holds the operation's button.
engine::GameObject* MakeHeldButton(const std::string& holder_name, const std::string& operation_name,
                                   MenuOperation operation, engine::Transform& panel, const std::string& label,
                                   engine::Vector2 anchor, engine::Vector2 size, const MenuBuild& build) {
  // The holder takes the place in the panel, and the button sits at its middle with the same size,
  // so the two cover the same area. Hiding the holder takes the button with it.
  auto* holder = MakeRect(holder_name, &panel, anchor, size);
  MakeScreenButton(operation_name, operation, &holder->transform(), label, {0.5f, 0.5f}, size, build.menu);
  return holder;
}

// Anchors are fractions of the panel, so at its 1500 width the four buttons stand at x 210, 570,
// 930 and 1290, an even 360 apart. Change the panel's width and the gaps change with it. Only
// Survival and Store are kept in `ui`; Play and Settings have no field here.
void BuildBottomPanel(engine::Transform& panel, const MenuBuild& build) {
  MakeScreenButton("PlayLevelsMode", &QNT_MainMenu::PlayLevelsMode, &panel, "Play", {0.14f, 0.5f}, {300, 130},
                   build.menu);
  build.ui.SurvivalButton = MakeHeldButton("SurvivalButton", "PlaySurvivalMode", &QNT_MainMenu::PlaySurvivalMode, panel,
                                           "Survival", {0.38f, 0.5f}, {300, 130}, build);
  build.ui.GameStore = MakeHeldButton("GameStore", "OpenGameStore", &QNT_MainMenu::OpenGameStore, panel, "Store",
                                      {0.62f, 0.5f}, kMainMenuButtonSize, build);
  MakeScreenButton("OpenSettingsScreen", &QNT_MainMenu::OpenSettingsScreen, &panel, "Settings", {0.86f, 0.5f},
                   kMainMenuButtonSize, build.menu);
}

// On the 420 wide panel the anchors fall near x 71, 210 and 349, which leaves about 19 between
// buttons 120 wide.
void BuildUpperLeftPanel(engine::Transform& panel, const MenuBuild& build) {
  // Each page's field and operation share the name: the button is the field's object.
  auto page = [&](const char* name, MenuOperation operation, const char* label, float x) {
    return &MakeScreenButton(name, operation, &panel, label, {x, 0.5f}, kSmallButton, build.menu)->gameObject();
  };
  build.ui.Facebook = page("Facebook", &QNT_MainMenu::Facebook, "f", 0.17f);
  build.ui.Instagram = page("Instagram", &QNT_MainMenu::Instagram, "ig", 0.5f);
  build.ui.Youtube = page("Youtube", &QNT_MainMenu::Youtube, "yt", 0.83f);
}

// Six buttons step by 0.17 of the 960 wide panel, about 163 each, so 43 is left between them.
// Rate, More and Reset get a holder because the menu has a field for each; the other three are
// wired to their operations and not stored.
void BuildUpperRightPanel(engine::Transform& panel, const MenuBuild& build) {
  MakeScreenButton("ShareGame", &QNT_MainMenu::ShareGame, &panel, "Share", {0.08f, 0.5f}, kSmallButton, build.menu);
  build.ui.RateUs =
      MakeHeldButton("RateUs", "RateGame", &QNT_MainMenu::RateGame, panel, "Rate", {0.25f, 0.5f}, kSmallButton, build);
  build.ui.MoreGames = MakeHeldButton("MoreGames", "OpenMoreGames", &QNT_MainMenu::OpenMoreGames, panel, "More",
                                      {0.42f, 0.5f}, kSmallButton, build);
  MakeScreenButton("PrivacyDialogue", &QNT_MainMenu::PrivacyDialogue, &panel, "Privacy", {0.59f, 0.5f}, kSmallButton,
                   build.menu);
  build.ui.Reset = MakeHeldButton("Reset", "ResetGame", &QNT_MainMenu::ResetGame, panel, "Reset", {0.76f, 0.5f},
                                  kSmallButton, build);
  MakeScreenButton("OpenExitScreen", &QNT_MainMenu::OpenExitScreen, &panel, "Exit", {0.93f, 0.5f}, kSmallButton,
                   build.menu);
}

// Returned as built, without being hidden here; BuildMainMenu puts it in the menu's ExitScreen
// field.
engine::GameObject* BuildExitScreen(engine::Transform& canvas, const MenuBuild& build) {
  // Full-screen so that it catches every tap meant for the menu behind it.
  auto* screen = MakeStretched("ExitScreen", &canvas);
  // The image is what gives the full-screen rect something for a tap to hit. Its raycastTarget is
  // left alone, unlike the fade cover's.
  AddImage(screen, engine::palette::kScrim);
  auto* box = MakeRect("Box", &screen->transform(), {0.5f, 0.5f}, {900, 420});
  AddPanel(box);
  MakeMenuLabel("Message", &box->transform(), "Leave the hunting grounds?", 44, {0.5f, 0.72f}, {820, 100});
  MakeScreenButton("ExitGame", &QNT_MainMenu::ExitGame, &box->transform(), "Quit", {0.3f, 0.25f}, {280, 110},
                   build.menu);
  MakeScreenButton("CloseExitScreen", &QNT_MainMenu::CloseExitScreen, &box->transform(), "Stay", {0.7f, 0.25f},
                   {280, 110}, build.menu);
  return screen;
}

// Drawn over everything and faded out by the menu; it never catches a tap.
engine::GameObject* BuildFadePanel(engine::Transform& canvas) {
  // The cover starts as opaque black at full alpha, so the scene opens dark until the group's
  // alpha is lowered. Taps are refused both on the image and on the group, so a child added later
  // would not catch them either.
  auto* cover = MakeStretched("FadePanel", &canvas);
  AddImage(cover, {0, 0, 0, 1})->raycastTarget = false;
  auto* group = cover->AddComponent<engine::CanvasGroup>();
  group->alpha = 1;
  group->interactable = false;
  group->blocksRaycasts = false;
  return cover;
}

// Defaults go in before the reads, so they stand where the asset supplies nothing.
// EnableLoadingScreen and SurvivalModeScene get no default here and fall back on what the
// component was created with.
void ApplyMenuSettings(QNT_MainMenu& menu, const ContentReader& data) {
  menu.NextScene = Scenes::LevelSelection;
  menu.EnableSurvivalMode = true;
  data.Read("NextScene", menu.NextScene);
  data.Read("EnableLoadingScreen", menu.EnableLoadingScreen);
  data.Read("EnableSurvivalMode", menu.EnableSurvivalMode);
  data.Read("SurvivalModeScene", menu.SurvivalModeScene);
}

// The fallback is copied first and ReadPair writes over the copy, so a panel without a position in
// the data stays at the built-in one.
engine::Vector2 ShownPosition(const ContentReader& data, std::string_view panel, engine::Vector2 fallback) {
  engine::Vector2 position = fallback;
  data.ReadPair(panel, position.x, position.y);
  return position;
}

}  // namespace

// Order matters here. The menu component comes first, because every button needs a Ref to it and
// every builder writes into its MainMenuUI. The panels must exist before their buttons. The exit
// screen is added after the panels and the fade cover last, since later siblings are drawn on top.
void BuildMainMenu() {
  constexpr const char* kAsset = "Content/MainMenu/MainMenu";
  auto asset = LoadContentAsset(kAsset);
  ContentReader data(asset, kAsset);

  auto* menu_object = engine::GameObject::Create("MainMenu");
  auto* menu = menu_object->AddComponent<QNT_MainMenu>();
  MenuBuild build{engine::Ref<QNT_MainMenu>(menu), menu->MainMenuUI};
  auto& ui = menu->MainMenuUI;

  auto* canvas = MakeMenuCanvas("Hunting Season", 0.66f);  // below the corner panels
  auto& root = canvas->transform();
  // Anchors are the bottom middle, the upper left corner and the upper right corner, with y
  // counted upwards. The fallbacks therefore point inwards: {0, 130} is up from the bottom edge,
  // {-500, -100} is left and down from the right corner.
  ui.BottomPanel = MakePanel("BottomPanel", root, {0.5f, 0}, {1500, 170}, ShownPosition(data, "BottomPanel", {0, 130}));
  ui.UpperLeftPanel =
      MakePanel("UpperLeftPanel", root, {0, 1}, {420, 130}, ShownPosition(data, "UpperLeftPanel", {240, -100}));
  ui.UpperRightPanel =
      MakePanel("UpperRightPanel", root, {1, 1}, {960, 130}, ShownPosition(data, "UpperRightPanel", {-500, -100}));
  BuildBottomPanel(ui.BottomPanel->gameObject().transform(), build);
  BuildUpperLeftPanel(ui.UpperLeftPanel->gameObject().transform(), build);
  BuildUpperRightPanel(ui.UpperRightPanel->gameObject().transform(), build);
  ui.ExitScreen = BuildExitScreen(root, build);
  ui.FadePanel = BuildFadePanel(root);
  ApplyMenuSettings(*menu, data);
}

}  // namespace hunt::content
