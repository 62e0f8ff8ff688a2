// The hunt director: the practice count and pay-out, the bird tasks of a day, the summary, the
// hint reward, the penalty and the saved sensitivity and auto-fire switch.

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "hunting/director/director_world.h"
#include "packages/touch_controls/touch_controls.h"

namespace hunt::test_hunt {
namespace {

// Drives the hunt director by calling its public methods directly, in place of real kills and
// button presses, and reads the results from labels, the save record and the game manager. Tests
// fill the save record before the director is built, because its start reads it in the first
// frame. UpdateCountsAndLevels stands for one target or bird counted: it advances the counter, and
// on the last one it pays out the practice or moves on to the next task. Labels that change later
// are read after a timed run.
class DirectorTest : public DirectorWorld {};

TEST_F(DirectorTest, PracticeCountsEveryTargetAndPaysOnceWhenTheLastFalls) {
  SaveData::Instance()->Coins = 40;
  // The saved level is compared with its starting value, so the test does not depend on the
  // record's default.
  int level = SaveData::Instance()->Level;
  BuildDirector(1, 5);
  Frame();
  EXPECT_EQ(Counter(), "0/5");
  EXPECT_EQ(director->CoinsText->text, "40");
  for (int killed = 1; killed <= 4; ++killed) {
    director->UpdateCountsAndLevels();
    EXPECT_EQ(Counter(), std::to_string(killed) + "/5");
  }
  // Four of five targets down must neither pay nor complete the objective; the fifth adds 1000 to
  // the 40 coins.
  EXPECT_EQ(Coins(), 40);
  EXPECT_EQ(ObjectivesCompleted(), 0);
  director->UpdateCountsAndLevels();
  EXPECT_EQ(Counter(), "5/5");
  EXPECT_EQ(Coins(), 1040);
  EXPECT_EQ(SaveData::Instance()->Level, level + 1);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
  EXPECT_EQ(ObjectivesCompleted(), 1);
  // The summary and the coin label are read after a wait of 5.1 seconds, whereas the coins
  // themselves were checked straight after the last target. From a thousand up the label is
  // shortened, so 1040 reads "1.04K".
  RunFor(5.1);
  EXPECT_EQ(director->AchievementTask->text, " You completed the Practice & Earned 1K cash");
  EXPECT_EQ(director->CoinsText->text, "1.04K");
}

TEST_F(DirectorTest, TasksCycleThroughAllButTheLastTemplate) {
  std::vector<std::string> tasks;
  // The template at index i has i + 1 birds, so the bird count of a flock tells which template it
  // came from.
  for (int i = 0; i < 7; ++i) tasks.push_back(FlockTemplate("Crows", i + 1));
  BuildDirector(2, 0, tasks);
  Frame();
  EXPECT_GE(director->TaskID, 0);
  EXPECT_LT(director->TaskID, 4);
  // Starting at index 2, the tasks run 2, 3, 4, 5 and then wrap to 0. Index 6, the last of the
  // seven, is never handed out.
  director->TaskID = 2;
  std::vector<int> order;
  for (int i = 0; i < 8; ++i) {
    director->AssignTask();
    order.push_back(director->CurrentTask->GetComponent<bird_flock::Flock>()->birdCount - 1);
  }
  EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 5, 0, 1, 2, 3}));
}

TEST_F(DirectorTest, ADayHandsOutTasksUntilItEndsThenPaysPerTask) {
  SaveData::Instance()->Coins = 10;
  BuildDirector(2, 0,
                {FlockTemplate("Crows", 4), FlockTemplate("Pigeons", 2), FlockTemplate("Sparrows", 1),
                 FlockTemplate("Vultures", 3)});
  Frame();
  // The start may leave TaskID at another index, so it is set here to make crows, pigeons and
  // sparrows follow in that order.
  director->TaskID = 0;
  director->AssignTask();
  engine::GameObject* crows = director->CurrentTask.Get();
  ASSERT_NE(crows, nullptr);
  // The raw pointer serves to compare identity while the task lives; the handle shows later that
  // it was destroyed.
  engine::Ref<engine::GameObject> first_task(crows);
  EXPECT_EQ(crows->transform().parent(), &director->Levels[1]->transform());
  EXPECT_EQ(crows->transform().position(), (engine::Vector3{5, 0, 7}));
  EXPECT_EQ(Objective(), "Kill & Retrieve 4 Crows.");
  EXPECT_EQ(Counter(), "0/4");
  Frame();
  EXPECT_EQ(crows->transform().childCount(), 4);  // the flock spawned its birds

  for (int i = 0; i < 3; ++i) director->UpdateCountsAndLevels();
  EXPECT_EQ(Counter(), "3/4");
  EXPECT_EQ(director->CurrentTask.Get(), crows);
  director->UpdateCountsAndLevels();  // the last crow: the next task at once
  Frame();
  EXPECT_FALSE(first_task);  // destroyed with its birds
  EXPECT_EQ(Objective(), "Kill & Retrieve 2 Pigeons.");
  EXPECT_EQ(Counter(), "0/2");
  EXPECT_EQ(director->TaskCompleted, 1);

  for (int i = 0; i < 2; ++i) director->UpdateCountsAndLevels();
  EXPECT_EQ(Objective(), "Kill & Retrieve 1 Sparrows.");
  // Ending the day in the middle of a task pays nothing yet: the sparrow still has to be counted.
  director->DayEnded();  // the sparrow task is the day's last
  EXPECT_EQ(Coins(), 10);
  // Completes the third task, and since the day is over no further one is assigned. The pay is 3
  // tasks at 100 each, so 10 coins become 310, and the task count returns to 0.
  director->UpdateCountsAndLevels();
  EXPECT_EQ(Coins(), 310);
  EXPECT_EQ(ObjectivesCompleted(), 1);
  EXPECT_FALSE(director->CurrentTask);
  EXPECT_EQ(director->TaskCompleted, 0);
  EXPECT_TRUE(director->HasDayEnded);
  RunFor(5.1);
  EXPECT_EQ(director->AchievementTask->text, " You Completed 3 task(s) & Earned 300 cash");
  // A count reaching zero with no task in progress finishes nothing.
  director->UpdateCountsAndLevels();
  EXPECT_EQ(Coins(), 310);
  EXPECT_EQ(ObjectivesCompleted(), 1);
}

TEST_F(DirectorTest, AFlockOfAnotherTagCountsButKeepsTheObjectiveLine) {
  BuildDirector(2, 0, {FlockTemplate("Ducks", 2), FlockTemplate("Crows", 1), FlockTemplate("Crows", 2)});
  Frame();
  director->TaskID = 0;
  director->AssignTask();
  // This is the text the fixture gave the label, so the ducks left it untouched although their
  // counter runs. The crows that follow do replace it.
  EXPECT_EQ(Objective(), "Find the birds");
  EXPECT_EQ(Counter(), "0/2");
  director->UpdateCountsAndLevels();
  director->UpdateCountsAndLevels();
  EXPECT_EQ(director->TaskCompleted, 1);
  EXPECT_EQ(Objective(), "Kill & Retrieve 1 Crows.");
}

TEST_F(DirectorTest, EachHintMarksAnotherBirdUntilAllAreMarked) {
  BuildDirector(2, 0, {FlockTemplate("Crows", 3), FlockTemplate("Crows", 1), FlockTemplate("Crows", 2)});
  Frame();
  // It still counts as a granted reward, which is why the total at the end is 4 and not 3.
  director->Reward();  // no task: nothing to mark
  director->TaskID = 0;
  director->AssignTask();
  // The flock spawns its birds in this frame; collected any earlier, the list would be empty.
  Frame();
  auto birds = director->CurrentTask->GetComponentsInChildren<DamageManager>();
  ASSERT_EQ(birds.size(), 3u);
  // Lists the marker state in the order of the birds. The search includes inactive objects,
  // because the third bird is deactivated later and its marker must still be found.
  auto marked = [&] {
    std::vector<bool> on;
    for (auto* bird : birds)
      on.push_back(bird->GetComponentInChildren<nav_indicator::NavIndicator>(true)->indicatorOn());
    return on;
  };
  director->Reward();
  EXPECT_EQ(marked(), (std::vector<bool>{true, false, false}));
  director->Reward();
  EXPECT_EQ(marked(), (std::vector<bool>{true, true, false}));
  // A retrieved bird is inactive and passed over; the rest are dead and marked: nothing changes.
  birds[2]->gameObject().SetActive(false);
  // The flag is set by hand, so no hit or kill dispatch takes part and the hint sees only the
  // birds' state.
  for (auto* bird : birds) bird->isDead = true;
  director->Reward();
  EXPECT_EQ(marked(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(director->RewardsGranted, 4);
}

TEST_F(DirectorTest, KillingAProtectedAnimalCostsTwoHundredFiftyAndSaysWhy) {
  SaveData::Instance()->Coins = 100;
  BuildDirector(2, 0);
  Frame();
  director->Penalty(250);
  // The balance may go below zero: 100 - 250 gives -150, and the label follows without a frame.
  EXPECT_EQ(Coins(), -150);
  EXPECT_EQ(director->CoinsText->text, "-150");
  EXPECT_EQ(director->MessageText->text, "Penalized for killing endagered animals");
}

TEST_F(DirectorTest, SensitivityAndAutoFireAreSavedAndShown) {
  ASSERT_TRUE(SaveData::Instance()->AutoFire);  // the record's default
  SaveData::Instance()->Sensitivity = 2.5f;
  BuildDirector(1, 1);
  engine::World::Get().BeginBuild();
  auto* knob = Label("Knob", nullptr)->gameObject().AddComponent<engine::Image>();
  director->autoFireKnob = knob;
  auto* slider = engine::GameObject::Create("Slider")->AddComponent<engine::Slider>();
  // The range has to hold both values used here, the saved 2.5 and the later 4.
  slider->SetMaxValue(10);
  director->SettingsSlider = slider;
  auto* pad = engine::GameObject::Create("Look Touchpad")->AddComponent<touch_controls::TouchControl>();
  pad->kind = touch_controls::ControlKind::Touchpad;
  director->LookPad = pad;
  engine::World::Get().EndBuild();
  // Lets the director start and the knob settle. The saved sensitivity reaches both slider and
  // pad, and the knob rests at 26 for on and -26 for off.
  RunFor(0.6);
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  EXPECT_FLOAT_EQ(pad->sensitivity(), 2.5f);
  EXPECT_FLOAT_EQ(knob->transform().localPosition.x, 26);

  director->ToggleAutoFire();
  RunFor(0.6);
  EXPECT_FALSE(SaveData::Instance()->AutoFire);
  EXPECT_FLOAT_EQ(knob->transform().localPosition.x, -26);

  slider->SetValue(4);
  // Moving the slider is followed by this call, which takes its value over to the pad and the save
  // record at once, with no frame in between.
  director->SetSensitivity();
  EXPECT_FLOAT_EQ(pad->sensitivity(), 4);
  EXPECT_FLOAT_EQ(SaveData::Instance()->Sensitivity, 4);
}

}  // namespace
}  // namespace hunt::test_hunt
