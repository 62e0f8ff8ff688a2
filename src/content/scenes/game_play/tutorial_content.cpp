/*
 * Builds the cards of two tutorials from designer data: the first-play pages and the instructions
 * of a single level. Both use the same card builder and then hand over to a flow component that
 * runs the tutorial. The first-play pages are simply children of the panel that carries their
 * controller, while a level's cards are listed in the GameTutorial with a queue number and an
 * optional HUD target. Both need the HUD's tutorial panel to exist already and build nothing
 * without it.
 */
#include "content/scenes/game_play/tutorial_content.h"

#include <string>

#include <fmt/format.h>

#include "content/scenes/game_play/content_reader.h"
#include "content/scenes/game_play/widget_helpers.h"
#include "content/ui_factory.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_tutorial.h"
#include "hunting/scene/um_tutorial_controller.h"

namespace hunt::content {
namespace {

// What differs between the two tutorials' cards. The level cards give only the two names, so their
// button keeps the default label; the first-play pages pass their own.
struct CardLook {
  std::string name;
  std::string text_name;
  std::string button_label = "Next";
};

// A card in the middle of the screen, clear of the HUD elements at its edges, with its text and a
// "Next" button that gets its listener from the tutorial that shows the card.
engine::GameObject* BuildCard(engine::Transform& panel, const CardLook& look, const std::string& text) {
  auto* card = MakeRect(look.name, &panel, {0.5f, 0.45f}, {860, 320});
  AddImage(card, {0.1f, 0.14f, 0.1f, 0.95f});
  MakeLabel(look.text_name, &card->transform(), text, 36, {0.5f, 0.64f}, {800, 180});
  auto* next = MakeRect("Next", &card->transform(), {0.5f, 0.18f}, {260, 80});
  AddImage(next, {0.15f, 0.2f, 0.15f, 0.9f});
  next->AddComponent<engine::Button>();
  AddText(MakeStretched("Text", &next->transform()), look.button_label, 30)->alignment =
      engine::TextAnchor::MiddleCenter;
  return card;
}

}  // namespace

void BuildFirstPlayTutorial(const GamePlayHud& hud) {
  constexpr const char* kAsset = "Content/GamePlay/FirstPlayTutorial";
  if (!hud.tutorial_panel) return;
  auto asset = LoadContentAsset(kAsset);
  ContentReader data(asset, kAsset);
  engine::Transform* canvas = hud.tutorial_panel->transform().parent();
  if (!canvas) return;
  // Moved to the tutorial panel's own index, it pushes that panel up by one: with the tutorial
  // panel at 3, this one takes 3 and the other becomes 4, drawn later and so on top.
  auto* panel = MakeStretched("FirstPlayTutorial", canvas);
  // Below the level tutorial's cards, which also sit in the middle and must stay tappable.
  panel->transform().SetSiblingIndex(hud.tutorial_panel->transform().GetSiblingIndex());
  data.ForEach("Pages", [&](const ContentReader& entry, int index) {
    std::string text;
    std::string button = "Next";
    entry.Read("Text", text);
    entry.Read("Button", button);
    BuildCard(panel->transform(), {fmt::format("Page{}", index + 1), "PageText", button}, text);
  });
  // Counting children after the loop covers both a missing "Pages" member and an empty one. The
  // stretched panel is removed at once, before it gets a controller that would have no pages to
  // show.
  if (panel->transform().childCount() == 0) {
    engine::DestroyImmediate(panel);
    return;
  }
  auto* tutorial = panel->AddComponent<UM_TutorialController>();
  data.Read("UseFade", tutorial->UseFade);
  data.ReadInRange("FadeSpeed", tutorial->FadeSpeed, 0.0f, 5.0f);
  data.ReadInRange("FontSize", tutorial->FontSize, 8.0f, 120.0f);
}

void BuildTutorial(const LevelContent& level, const GamePlayHud& hud) {
  // Each of these is used below: the data for the cards, the level's root as the host's parent,
  // the panel to hold the cards and the HUD to look up targets.
  if (!level.tutorial || !level.record.LevelObject || !hud.tutorial_panel || !hud.hud) return;
  ContentReader data(*level.tutorial, level.context + ": Tutorial");

  auto* host = engine::GameObject::Create("Tutorial", &level.record.LevelObject->transform());
  auto* tutorial = host->AddComponent<GameTutorial>();
  data.Read("InstructionDelay", tutorial->InstructionDelay);
  data.Read("TimeScale", tutorial->TimeScale);
  tutorial->TutorialPanel = hud.tutorial_panel;

  data.ForEach("Cards", [&](const ContentReader& entry, int) {
    GameTutorial::Tutorial card;
    // Numbers start at 1 and follow the list's size, so this must be read before the card is
    // pushed. The same number names the card: the first is "Instruction1".
    card.QueueID = static_cast<int32_t>(tutorial->Instructions.size()) + 1;
    std::string text;
    entry.Read("Text", text);
    card.Instruction = BuildCard(hud.tutorial_panel->transform(),
                                 {fmt::format("Instruction{}", card.QueueID), "InstructionText"}, text);
    std::string target;
    // A card with no "Target" is valid and stays silent. An empty target is not looked up but
    // counts as unknown, so it is logged like a path that is not found.
    if (entry.Read("Target", target)) {
      card.TargetObject = target.empty() ? nullptr : hud.hud->transform().Find(target);
      if (!card.TargetObject) {
        engine::Debug::LogError(
            fmt::format("{}: no HUD element \"{}\" to point at; the card lifts nothing", entry.context(), target));
      }
    }
    // The card joins the list even when its target was not found, so the numbering has no gaps.
    tutorial->Instructions.push_back(std::move(card));
  });
}

}  // namespace hunt::content
