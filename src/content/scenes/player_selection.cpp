// The hunter selection screen: a preview per hunter, the name, the attribute bars, the locked info
// box, the buy button and the navigation buttons, wired to QNT_PlayerSelection, with the
// designer's values from "Content/PlayerSelection/PlayerSelection": "PreviousScene", "NextScene",
// "EnableLoadingScreen", "AttributeNames" (one fill bar each) and "Hunters": [{"Name" (the preview
// object, named like the gameplay scene's rig), "PlayerName", "PlayerInfo", "Attributes" (0 to
// 100, one per bar), "PurchaseType", "VirtualItemPrice", "LevelRequired"}], in the gameplay
// scene's hunter order.

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/scenes/game_play/content_reader.h"
#include "content/scenes/game_play/scene_objects.h"
#include "content/scenes/menus/menu_widgets.h"
#include "content/scenes/scenes.h"
#include "content/ui_factory.h"
#include "engine/core/debug.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "flow/qnt_player_selection.h"

namespace hunt::content {
namespace {

// Bounds the height of the bar panel, which grows by 70 per attribute: 560 at most.
constexpr int kMaxAttributes = 8;
// Fits a 32-bit int with room to spare. It limits LevelRequired as well as the price.
constexpr int kMaxPrice = 1000000000;

// Reads into a copy, so a value out of range never reaches `out`: a price of -5 is logged and the
// field keeps what it had. Both bounds are allowed values. The field and the two limits must have
// the same type, or Number cannot be deduced.
template <class Number>
void ReadInRange(const ContentReader& data, std::string_view name, Number& out, Number low, Number high) {
  Number value = out;
  if (!data.Read(name, value)) return;
  if (value < low || value > high) {
    engine::Debug::LogError(
        fmt::format("{}: {} {} is outside {} to {}; keeping {}", data.context(), name, value, low, high, out));
    return;
  }
  out = value;
}

// Builds one hunter's record and its preview object. The object's name falls back to "Hunter1" for
// index 0, and it also serves as the shown name until "PlayerName" replaces it.
PlayerAttributes ReadHunter(const ContentReader& entry, engine::Transform& previews, int index) {
  PlayerAttributes hunter;
  auto name = ReadObjectName(entry, "Name", fmt::format("Hunter{}", index + 1));
  hunter.PlayerName = name;
  entry.Read("PlayerName", hunter.PlayerName);
  entry.Read("PlayerInfo", hunter.PlayerInfo);
  entry.Read("PurchaseType", hunter.PurchaseType);
  ReadInRange(entry, "VirtualItemPrice", hunter.VirtualItemPrice, 0, kMaxPrice);
  ReadInRange(entry, "LevelRequired", hunter.LevelRequired, 0, kMaxPrice);
  std::vector<int> ratings;
  // The quiet read tells a wrong type from the other outcomes, so only a wrong type is logged
  // here. Unless the read succeeds, `ratings` is dropped and the hunter keeps its default
  // Attributes.
  auto read = entry.ReadQuietly("Attributes", ratings);
  if (read == MemberRead::WrongType) entry.LogWrongKind("Attributes", "an array of whole numbers");
  if (read == MemberRead::Read) {
    // A rating outside 0..100 would overfill its bar; the count is the screen's to check.
    for (auto& rating : ratings) rating = std::clamp(rating, 0, 100);
    hunter.Attributes = std::move(ratings);
  }
  // The preview is created under the shared previews object and placed from the same entry; the
  // hunter's record then points at it.
  auto* preview = engine::GameObject::Create(name, &previews);
  ApplyPlacement(entry, preview->transform());
  hunter.PlayerObject = preview;
  return hunter;
}

// Returns the bars in the order of the names. That order is the link to the hunters' "Attributes",
// whose ratings are listed one per bar, so sorting or skipping a name here would show ratings
// under the wrong label.
std::vector<engine::Ref<engine::Image>> BuildAttributeBars(engine::Transform& canvas, const ContentReader& data) {
  std::vector<std::string> names{"Accuracy", "Stamina", "Speed"};
  data.Read("AttributeNames", names);
  if (names.size() > kMaxAttributes) {
    engine::Debug::LogError(fmt::format("{}: more than {} AttributeNames; keeping the first {}", data.context(),
                                        kMaxAttributes, kMaxAttributes));
    names.resize(kMaxAttributes);
  }
  // The height follows the number of names, which keeps each row 70 high however many there are.
  auto* panel = MakeRect("Attributes", &canvas, {0.75f, 0.55f}, {640, 70.0f * static_cast<float>(names.size())});
  std::vector<engine::Ref<engine::Image>> bars;
  for (size_t i = 0; i < names.size(); ++i) {
    // The middle of row i, counted from the top. With three names the rows sit at about 0.83, 0.5
    // and 0.17 of a panel 210 high, so labels 60 high do not overlap. With no names the loop does
    // not run, so nothing is divided by zero.
    float y = 1 - (static_cast<float>(i) + 0.5f) / static_cast<float>(names.size());
    MakeMenuLabel(fmt::format("AttributeName{}", i), &panel->transform(), names[i], 30, {0.2f, y}, {250, 60});
    auto* back = MakeRect(fmt::format("AttributeBar{}", i), &panel->transform(), {0.68f, y}, {400, 36});
    AddSprite(back, UiSprite::Pill, engine::palette::kSurfaceRaised);
    auto* fill =
        AddImage(MakeStretched(fmt::format("AtrributeFillBars{}", i), &back->transform()), engine::palette::kAccent);
    fill->sprite = SpriteOf(UiSprite::Pill);
    // A filled image shows only a share of itself, growing sideways over the bar behind it. It
    // starts at 0, so a bar is empty until the screen sets a rating.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    bars.emplace_back(fill);
  }
  return bars;
}

// Creates the widgets and stores the ones the screen drives in `ui`, which belongs to the screen
// component. The back button is only wired to its operation and has no field.
void BuildWidgets(engine::Transform& root, const ContentReader& data, engine::Ref<QNT_PlayerSelection> screen,
                  Selection_UI& ui) {
  using Screen = QNT_PlayerSelection;
  auto* coins = MakeRect("Coins", &root, {0.88f, 0.9f}, {300, 90});
  AddPanel(coins);
  ui.CoinsAmount = MakeMenuLabel("CoinsAmount", &coins->transform(), "0", 40, {0.5f, 0.5f}, {280, 80});
  ui.PlayerName = MakeMenuLabel("PlayerName", &root, "", 56, {0.3f, 0.75f}, {800, 90});
  ui.AtrributeFillBars = BuildAttributeBars(root, data);

  auto* info = MakeRect("PlayerInfoObject", &root, {0.3f, 0.3f}, {800, 130});
  AddPanel(info);
  ui.PlayerInfoObject = info;
  ui.PlayerInfoText = MakeMenuLabel("PlayerInfoText", &info->transform(), "", 30, {0.5f, 0.5f}, {780, 120});

  // The screen binds the buy button to the purchase itself.
  auto* buy = MakeButton("PurchaseButton_Virtual", &root, "Buy", {0.75f, 0.3f}, {300, 110}, [] {});
  ui.PurchaseButton_Virtual = buy;
  // The price label is a child of the buy button, low on its face, so it moves and hides with the
  // button.
  ui.PurchaseAmount_Virtual =
      MakeMenuLabel("PurchaseAmount_Virtual", &buy->gameObject().transform(), "0", 30, {0.5f, 0.2f}, {280, 40});

  // The arrows stand at 0.06 and 0.54 of the width, evenly on both sides of 0.3, where the name
  // and the info box are centred. Move one of these and the others should follow.
  ui.PreviousPlayer =
      MakeScreenButton("PreviousPlayer", &Screen::SelectPrevious, &root, "<", {0.06f, 0.55f}, {120, 160}, screen);
  ui.NextPlayer = MakeScreenButton("NextPlayer", &Screen::SelectNext, &root, ">", {0.54f, 0.55f}, {120, 160}, screen);
  ui.PlayLevel = MakeScreenButton("PlayLevel", &Screen::NextButton, &root, "Hunt", {0.9f, 0.08f}, {260, 110}, screen);
  MakeScreenButton("BackButton", &Screen::BackButton, &root, "Back", {0.1f, 0.08f}, {240, 110}, screen);
}

// Sets the defaults before the reads, so an asset without these members still leads back to level
// selection and on to the hunt, with the loading screen on.
void ApplyScreenSettings(QNT_PlayerSelection& screen, const ContentReader& data) {
  screen.PreviousScene = Scenes::LevelSelection;
  screen.NextScene = Scenes::GamePlay;
  screen.EnableLoadingScreen = true;
  data.Read("PreviousScene", screen.PreviousScene);
  data.Read("NextScene", screen.NextScene);
  data.Read("EnableLoadingScreen", screen.EnableLoadingScreen);
}

}  // namespace

void BuildPlayerSelection() {
  constexpr const char* kAsset = "Content/PlayerSelection/PlayerSelection";
  auto asset = LoadContentAsset(kAsset);
  ContentReader data(asset, kAsset);

  auto* screen_object = engine::GameObject::Create("PlayerSelection");
  auto* screen = screen_object->AddComponent<QNT_PlayerSelection>();

  auto* previews = engine::GameObject::Create("HunterPreviews");
  // Players is filled in the order of the data, and the index also numbers the fallback names. A
  // malformed entry is kept as an empty one, so the hunters after it keep their indices and still
  // match the gameplay scene's order.
  data.ForEach(
      "Hunters",
      [&](const ContentReader& entry, int index) {
        screen->Players.push_back(ReadHunter(entry, previews->transform(), index));
      },
      ContentReader::BadElements::KeepAsEmpty);

  auto* canvas = MakeMenuCanvas("Select a Hunter");
  BuildWidgets(canvas->transform(), data, engine::Ref<QNT_PlayerSelection>(screen), screen->SelectionUI);
  ApplyScreenSettings(*screen, data);
}

}  // namespace hunt::content
