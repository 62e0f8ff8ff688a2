// The tutorial level: its instruction cards over the dimming panel, the HUD elements they lift,
// and the objective the last card completes.

#include <cmath>
#include <string>

#include "content/scenes/game_play/fixture.h"
#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "flow/game_tutorial.h"

namespace hunt {
namespace {

using engine::ClickResult;

// Plays through the tutorial in simulated time: RunFor lets cards appear, Press taps them and
// reports whether something covered the button, and At shows where a HUD element currently hangs.
// A card moves its target from the HUD onto the tutorial panel and gives it back when its Next
// button is pressed, so an element's path changes while the object stays the same. Pressing the
// last Next completes the level's objective. Steps depend on the ones before them, since each card
// follows the previous one.
class GamePlayTutorialTest : public GamePlayFixture {
 protected:
  // Sides may differ by just under 0.01, which absorbs float rounding when an element is moved to
  // another parent and its position worked out again.
  static bool SameRect(const engine::Rect& a, const engine::Rect& b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f && std::abs(a.width - b.width) < 0.01f &&
           std::abs(a.height - b.height) < 0.01f;
  }
};

TEST_F(GamePlayTutorialTest, OtherLevelsHaveNoTutorialAndNeverDim) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    ResetRun();
    content::RegisterContent();
    Open(level);
    // Three seconds is twice the wait after which the tutorial level shows its first card, so a
    // tutorial started by mistake would be visible by now.
    RunFor(3);
    EXPECT_TRUE(engine::FindObjectsOfType<GameTutorial>(true).empty());
    EXPECT_FALSE(Shown("Canvas/TutorialPanel"));
  }
}

TEST_F(GamePlayTutorialTest, TutorialLevelCarriesThreeNumberedCardsPointingAtTheHud) {
  Open(3);
  auto* tutorial = At("Level3/Tutorial")->GetComponent<GameTutorial>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->TutorialPanel.Get(), At("Canvas/TutorialPanel"));
  const char* targets[] = {"Canvas/HUD/PauseGame", "Canvas/HUD/GameTimer", "Canvas/HUD/ObjectivePanel"};
  ASSERT_EQ(tutorial->Instructions.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const auto& card = tutorial->Instructions[i];
    // Queue numbers start at 1, so the card at index 0 has QueueID 1 and is the object
    // Instruction1.
    EXPECT_EQ(card.QueueID, static_cast<int>(i) + 1);
    EXPECT_EQ(PathOf(card.Instruction.Get()), "Canvas/TutorialPanel/Instruction" + std::to_string(i + 1));
    EXPECT_NE(card.Instruction->transform().Find("InstructionText"), nullptr);
    ASSERT_TRUE(card.TargetObject);
    EXPECT_EQ(PathOf(&card.TargetObject->gameObject()), targets[i]);
  }
}

TEST_F(GamePlayTutorialTest, CardsComeAfterTheBriefLiftTheirElementAndTheLastWinsTheLevel) {
  Open(3);
  // Measured before any card appears, because the button leaves this path once card 1 lifts it.
  engine::Rect pause_rect = engine::ScreenRectOf(*At("Canvas/HUD/PauseGame"));
  RunFor(1.5);
  ASSERT_TRUE(Shown("Canvas/TutorialPanel/Instruction1"));
  // The brief is drawn above the tutorial: it is read and dismissed first.
  EXPECT_EQ(Press("Canvas/TutorialPanel/Instruction1/Next"), ClickResult::Blocked);
  ASSERT_EQ(Press("Canvas/LevelBrief/HideLevelBrief"), ClickResult::Ok);

  // Card 1 lifts the pause button onto the panel, where it stays where it was on screen.
  auto* pause = At("Canvas/TutorialPanel/PauseGame");
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(At("Canvas/HUD/PauseGame"), nullptr);
  EXPECT_TRUE(SameRect(engine::ScreenRectOf(*pause), pause_rect));
  ASSERT_EQ(Press("Canvas/TutorialPanel/Instruction1/Next"), ClickResult::Ok);
  // The pointer taken while the button was lifted still serves here, as the object is moved
  // between parents and not created anew.
  EXPECT_EQ(PathOf(pause), "Canvas/HUD/PauseGame");

  RunFor(1.5);
  ASSERT_TRUE(Shown("Canvas/TutorialPanel/Instruction2"));
  EXPECT_FALSE(Shown("Canvas/TutorialPanel/Instruction1"));
  EXPECT_NE(At("Canvas/TutorialPanel/GameTimer"), nullptr);
  // What the card does not talk about stays under the dimming panel.
  EXPECT_EQ(Press("Canvas/HUD/PauseGame"), ClickResult::Blocked);
  ASSERT_EQ(Press("Canvas/TutorialPanel/Instruction2/Next"), ClickResult::Ok);

  RunFor(1.5);
  ASSERT_TRUE(Shown("Canvas/TutorialPanel/Instruction3"));
  EXPECT_NE(At("Canvas/TutorialPanel/ObjectivePanel"), nullptr);
  // Objectives counts what is left to do: still 1 while the last card is open, and 0 once its Next
  // is pressed.
  EXPECT_EQ(GameManager::Instance().Objectives, 1);
  ASSERT_EQ(Press("Canvas/TutorialPanel/Instruction3/Next"), ClickResult::Ok);
  EXPECT_EQ(GameManager::Instance().Objectives, 0);
  EXPECT_FALSE(Shown("Canvas/TutorialPanel"));
  EXPECT_NE(At("Canvas/HUD/ObjectivePanel"), nullptr);

  RunFor(4);
  // The tutorial is the last playable level.
  EXPECT_TRUE(Shown("Canvas/GameComplete"));
}

TEST_F(GamePlayTutorialTest, ACardWithAnUnknownTargetIsLoggedAndStillMovesOn) {
  // The two cards fail differently: "Compass" is a string that names no HUD element, while 4 is
  // not a string at all. The first is logged as an error, the second as a warning.
  engine::Resources::SetOverride("Content/GamePlay/Levels", nlohmann::ordered_json::parse(R"({"Levels": [
      {"Objectives": [{"Instruction": "Learn"}], "EnableTimer": true, "Minutes": 1,
       "Tutorial": {"InstructionDelay": 0.5, "Cards": [{"Text": "Where?", "Target": "Compass"}, {"Text": "Here", "Target": 4}]}}]})"));
  // With the brief on, it would lie over the cards and block their Next buttons.
  engine::Resources::SetOverride("Content/GamePlay/Controller", {{"EnableBriefing", false}});
  Open(1);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "no HUD element \"Compass\" to point at"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "member \"Target\" is not a string"));
  auto* tutorial = At("Level1/Tutorial")->GetComponent<GameTutorial>();
  ASSERT_NE(tutorial, nullptr);
  // Both cards stay in the queue despite their targets, so the player can still reach the end of
  // the tutorial.
  ASSERT_EQ(tutorial->Instructions.size(), 2u);
  EXPECT_FLOAT_EQ(tutorial->InstructionDelay, 0.5f);

  // One second covers the 0.5 s delay set above, both here and for the second card.
  RunFor(1);
  ASSERT_EQ(Press("Canvas/TutorialPanel/Instruction1/Next"), ClickResult::Ok);
  RunFor(1);
  ASSERT_EQ(Press("Canvas/TutorialPanel/Instruction2/Next"), ClickResult::Ok);
  EXPECT_EQ(GameManager::Instance().Objectives, 0);
}

}  // namespace
}  // namespace hunt
