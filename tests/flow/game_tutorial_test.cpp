/*
 * Drives the tutorial's card queue with clicks on a hand-built canvas, and watches the cards, the
 * dimming panel, the parent of the element pointed at, the time scale and the objective count. A
 * test builds the scene, starts it, then alternates a wait for the next card with a press on that
 * card's button. A press hides the panel, puts the element back and begins the next wait; on the
 * last card it completes the objective. The fixture's targets, cards and buttons are filled in the
 * same pass, so one index means the same card in all three.
 */
#include "flow/game_tutorial.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "flow/game_manager.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

using engine::ClickResult;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using test_support::GameFixture;

// Must be more than one. The facade's count stops at zero, so a start of 1 would hide a second,
// unwanted completion.
constexpr int kObjectivesAtStart = 3;

// Compares with a small tolerance, since moving an element between parents of different scale and
// back can leave rounding errors in the floats.
bool Near(const engine::Rect& a, const engine::Rect& b) {
  auto near = [](float x, float y) { return std::abs(x - y) < 1e-3f; };
  return near(a.x, b.x) && near(a.y, b.y) && near(a.width, b.width) && near(a.height, b.height);
}

// A tutorial scene: a scaled HUD holding the elements the cards point at, the dimming panel, and
// the cards beside the panel on the same canvas, each card with a button one level down.
class GameTutorialTest : public GameFixture {
 protected:
  RectTransform* MakeRect(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
    auto* rect = GameObject::Create(name, &parent)->AddComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
  }

  // With first_card_has_button false, the first card still gets its NextButton object but no
  // Button component on it, so the card has nothing that can be pressed.
  void Build(int card_count, bool first_card_has_button = true) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    hud = &MakeRect("HUD", canvas->transform(), {300, -200}, {600, 300})->transform();
    // The HUD's scale makes lifting an element a real test: an 80 by 40 target covers 160 by 80 in
    // canvas units, so a move that kept only the local values would change its size and place.
    hud->localScale = {2, 2, 1};
    panel = GameObject::Create("TutorialPanel", &canvas->transform());
    panel->AddComponent<RectTransform>()->StretchFull();

    tutorial = GameObject::Create("GameTutorial")->AddComponent<GameTutorial>();
    tutorial->TutorialPanel = panel;
    for (int i = 0; i < card_count; ++i) {
      std::string n = std::to_string(i + 1);
      auto* target = MakeRect("Target" + n, *hud, {-200.0f + 150 * i, 50}, {80, 40});
      auto* card = &MakeRect("Card" + n, canvas->transform(), {0, -300}, {500, 200})->gameObject();
      auto* button = &MakeRect("NextButton", card->transform(), {0, -60}, {160, 50})->gameObject();
      if (i > 0 || first_card_has_button) button->AddComponent<engine::Button>();
      targets.push_back(&target->transform());
      cards.push_back(card);
      buttons.push_back(button);
      tutorial->Instructions.push_back({i + 1, card, &target->transform(), nullptr});
    }
  }

  // The scene starts, the first card's wait begins.
  void StartScene() {
    // Set before the first frame. With no cards the objective completes within that frame, and a
    // later assignment would wipe out the completion.
    GameManager::Instance().Objectives = kObjectivesAtStart;
    Frame();
  }
  int Completed() const { return kObjectivesAtStart - GameManager::Instance().Objectives; }
  // The extra 0.05 seconds carries the run past the moment the card shows. This fits only when
  // time runs at full speed between cards; the time scale test below uses its own figures.
  void WaitForNextCard() { RunFor(tutorial->InstructionDelay + 0.05); }
  ClickResult Press(int card) { return engine::Click(buttons[card]); }

  std::vector<bool> CardsShown() const {
    std::vector<bool> shown;
    for (auto* card : cards) shown.push_back(card->activeSelf());
    return shown;
  }

  Transform* hud = nullptr;
  GameObject* panel = nullptr;
  GameTutorial* tutorial = nullptr;
  std::vector<Transform*> targets;
  std::vector<GameObject*> cards;
  std::vector<GameObject*> buttons;
};

TEST_F(GameTutorialTest, WithoutCardsTheObjectiveCompletesAsTheSceneStarts) {
  Build(0);
  StartScene();
  EXPECT_EQ(Completed(), 1);
  EXPECT_FALSE(panel->activeSelf());
  // Runs on for a while to show that the completion is not repeated in later frames.
  RunFor(3);
  EXPECT_EQ(Completed(), 1);
}

TEST_F(GameTutorialTest, CardsShowInTurnAndOnlyTheLastPressCompletesTheObjective) {
  Build(3);
  // All cards get the same queue number, so the order seen below can come only from SpecifyIndex
  // and their places in the list.
  for (auto& card : tutorial->Instructions) card.QueueID = 0;
  tutorial->SpecifyIndex();
  StartScene();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(CardsShown(), (std::vector<bool>{false, false, false}));

  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    WaitForNextCard();
    EXPECT_TRUE(panel->activeSelf());
    std::vector<bool> expected(3, false);
    expected[k] = true;
    EXPECT_EQ(CardsShown(), expected);
    nlohmann::ordered_json report;
    tutorial->Report(report);
    // The count includes the card on show, so it reads 1, 2 and 3 over the loop, while ShownCards
    // holds just the current card.
    EXPECT_EQ(report["count"], k + 1);
    EXPECT_EQ(report["ShownCards"], nlohmann::ordered_json::array({cards[k]->Path()}));

    // Checked before the press: showing the last card is not enough, its button has to be pressed.
    EXPECT_EQ(Completed(), 0);
    ASSERT_EQ(Press(k), ClickResult::Ok);
    EXPECT_FALSE(panel->activeSelf());
  }
  EXPECT_EQ(Completed(), 1);
  RunFor(3);
  EXPECT_EQ(Completed(), 1);
  EXPECT_FALSE(panel->activeSelf());
}

// The settings' default time scale is 0.5 here, so the one-second wait takes two real seconds.
TEST_F(GameTutorialTest, TimeRunsAtTimeScaleWhileACardShowsAndAtTheDefaultBetweenCards) {
  // The override has to come before Build, because the component picks up its TimeScale from the
  // settings when it is created, as the check after Build shows.
  engine::Resources::SetOverride("Varnel/Quennet/QNTSettings", {{"DefaultTimeScale", 0.5}});
  Build(2);
  EXPECT_FLOAT_EQ(tutorial->TimeScale, 0.5f);
  // A value different from the default, so that the scale during a card can be told from the scale
  // between cards.
  tutorial->TimeScale = 0.1f;
  StartScene();

  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    // At half speed 1.9 real seconds are 0.95 scaled seconds, just short of the one-second wait.
    // The 0.2 that follow bring it to 2.1 * 0.5 = 1.05, just past it.
    RunFor(1.9);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FALSE(cards[k]->activeSelf());
    RunFor(0.2);
    EXPECT_TRUE(cards[k]->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    // A card has no time limit: five seconds without a press leave the slowed time in force.
    RunFor(5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    ASSERT_EQ(Press(k), ClickResult::Ok);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  }
}

TEST_F(GameTutorialTest, LiftedElementKeepsItsPlaceOnScreenAndReturnsUnderItsParentOnThePress) {
  Build(2);
  const Vector2 start_position = targets[0]->GetComponent<RectTransform>()->anchoredPosition;
  // Taken while the element is still under the HUD. The screen rectangle can be compared under
  // either parent, whereas anchoredPosition is relative to the parent and is compared only after
  // the return.
  const engine::Rect on_screen = engine::ScreenRectOf(targets[0]->gameObject());
  StartScene();
  WaitForNextCard();
  EXPECT_EQ(targets[0]->parent(), &panel->transform());
  // Only the current card's element is lifted; the next one waits under the HUD.
  EXPECT_EQ(targets[1]->parent(), hud);
  EXPECT_TRUE(Near(engine::ScreenRectOf(targets[0]->gameObject()), on_screen));

  ASSERT_EQ(Press(0), ClickResult::Ok);
  EXPECT_EQ(targets[0]->parent(), hud);
  Vector2 back = targets[0]->GetComponent<RectTransform>()->anchoredPosition;
  EXPECT_NEAR(back.x, start_position.x, 1e-3f);
  EXPECT_NEAR(back.y, start_position.y, 1e-3f);

  WaitForNextCard();
  // The second card must not lift the first element again.
  EXPECT_EQ(targets[0]->parent(), hud);
  EXPECT_EQ(targets[1]->parent(), &panel->transform());
  ASSERT_EQ(Press(1), ClickResult::Ok);
  EXPECT_EQ(targets[1]->parent(), hud);
  EXPECT_TRUE(Near(engine::ScreenRectOf(targets[0]->gameObject()), on_screen));
}

TEST_F(GameTutorialTest, ACardWithoutAButtonStopsTheQueue) {
  Build(2, /*first_card_has_button=*/false);
  StartScene();
  WaitForNextCard();
  EXPECT_EQ(CardsShown(), (std::vector<bool>{true, false}));

  // Ten seconds is far beyond the wait, so a second card that was merely late would have shown by
  // now. The queue moves on by a press alone.
  RunFor(10);
  EXPECT_EQ(tutorial->queuedCount(), 1);
  EXPECT_EQ(CardsShown(), (std::vector<bool>{true, false}));
  EXPECT_EQ(Completed(), 0);
}

// The cards stand beside the panel, so a pressed card stays on screen until the next one shows.
TEST_F(GameTutorialTest, PressesWhileNoCardIsOnShowAreIgnored) {
  Build(2);
  StartScene();
  WaitForNextCard();
  ASSERT_EQ(Press(0), ClickResult::Ok);
  ASSERT_EQ(Press(0), ClickResult::Ok);  // during the wait: must not skip the second card
  // The count moves on when a wait begins, so 2 stands for the first card and the one now awaited.
  // Had the second press been accepted, the queue would have gone past it.
  EXPECT_EQ(tutorial->queuedCount(), 2);

  WaitForNextCard();
  EXPECT_EQ(CardsShown(), (std::vector<bool>{false, true}));
  ASSERT_EQ(Press(1), ClickResult::Ok);
  ASSERT_EQ(Press(1), ClickResult::Ok);  // the last card is still up: no second objective
  RunFor(2);
  // Pressed once more after a pause, so that the press is ignored later on too and not just right
  // after the one that completed the objective.
  ASSERT_EQ(Press(1), ClickResult::Ok);
  EXPECT_EQ(Completed(), 1);
}

}  // namespace
}  // namespace hunt
