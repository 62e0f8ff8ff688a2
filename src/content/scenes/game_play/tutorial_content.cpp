#include "content/scenes/game_play/tutorial_content.h"

#include <string>

#include <fmt/format.h>

#include "content/scenes/game_play/content_reader.h"
#include "content/scenes/game_play/widget_helpers.h"
#include "content/ui_factory.h"
#include "engine/core/debug.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_tutorial.h"

namespace hunt::content {
namespace {

// A card in the middle of the screen, clear of the HUD elements it points at. Its "Next" button
// gets its listener from the tutorial when the tutorial starts.
engine::GameObject* BuildCard(engine::Transform& panel, int number, const std::string& text) {
  auto* card = MakeRect(fmt::format("Instruction{}", number), &panel, {0.5f, 0.45f}, {860, 320});
  AddImage(card, {0.1f, 0.14f, 0.1f, 0.95f});
  MakeLabel("InstructionText", &card->transform(), text, 36, {0.5f, 0.64f}, {800, 180});
  auto* next = MakeRect("Next", &card->transform(), {0.5f, 0.18f}, {260, 80});
  AddImage(next, {0.15f, 0.2f, 0.15f, 0.9f});
  next->AddComponent<engine::Button>();
  AddText(MakeStretched("Text", &next->transform()), "Next", 30)->alignment = engine::TextAnchor::MiddleCenter;
  return card;
}

}  // namespace

void BuildTutorial(const LevelContent& level, const GamePlayHud& hud) {
  if (!level.tutorial || !level.record.LevelObject || !hud.tutorial_panel || !hud.hud) return;
  ContentReader data(*level.tutorial, level.context + ": Tutorial");

  auto* host = engine::GameObject::Create("Tutorial", &level.record.LevelObject->transform());
  auto* tutorial = host->AddComponent<GameTutorial>();
  data.Read("InstructionDelay", tutorial->InstructionDelay);
  data.Read("TimeScale", tutorial->TimeScale);
  tutorial->TutorialPanel = hud.tutorial_panel;

  data.ForEach("Cards", [&](const ContentReader& entry, int) {
    GameTutorial::Tutorial card;
    card.QueueID = static_cast<int32_t>(tutorial->Instructions.size()) + 1;
    std::string text;
    entry.Read("Text", text);
    card.Instruction = BuildCard(hud.tutorial_panel->transform(), card.QueueID, text);
    std::string target;
    if (entry.Read("Target", target)) {
      card.TargetObject = target.empty() ? nullptr : hud.hud->transform().Find(target);
      if (!card.TargetObject) {
        engine::Debug::LogError(
            fmt::format("{}: no HUD element \"{}\" to point at; the card lifts nothing", entry.context(), target));
      }
    }
    tutorial->Instructions.push_back(std::move(card));
  });
}

}  // namespace hunt::content
