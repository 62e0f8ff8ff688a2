// The gameplay scene as built from the shipped content: which level stays, where the hunter
// stands, and that every widget the controller drives is the named object it should be.

#include <string>
#include <vector>

#include "content/scenes/game_play/fixture.h"
#include "engine/core/resources.h"
#include "engine/physics/terrain_collider.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/qnt_settings.h"
#include "hunting/the_game_manager.h"
#include "packages/fps_counter/fps_counter.h"

namespace hunt {
namespace {

// Opens the gameplay scene through the fixture's Open and compares the object tree it gets with
// the JSON the scene was built from. Objects are found by path with At, and references held by the
// controller are turned back into paths with PathOf, so a reference to the wrong widget shows up
// as two differing strings. Tests that open the scene more than once reset the run and register
// the content again on each pass, and put any resource override in after that and before Open. The
// static helpers read expected values from the content files, so the spawn and brief checks follow
// edits to that data.
class GamePlaySceneTest : public GamePlayFixture {
 protected:
  // The shipped data of a level, read straight from its file.
  static nlohmann::ordered_json ShippedLevel(int level) {
    // Levels count from 1 and the array from 0, so level 3 reads index 2; a level of 0 has no
    // entry.
    return (*engine::Resources::LoadJson("Content/GamePlay/Levels"))["Levels"][level - 1];
  }
  // The survival file is one level object at its root, with no "Levels" array to index. It has the
  // same members the first test reads from ShippedLevel, so either result can feed the same
  // checks.
  static nlohmann::ordered_json SurvivalData() {
    return *engine::Resources::LoadJson("Content/GamePlay/SurvivalLevel");
  }
};

TEST_F(GamePlaySceneTest, OnlyTheLevelInPlayIsLeftAndTheHunterStandsOnItsSpawn) {
  struct Case {
    int level;
    GameMode mode;
    const char* kept;
  };
  // The survival row's level number only goes to Open; its expected values come from SurvivalData,
  // not from level 1.
  const Case cases[] = {{1, GameMode::LevelMode, "Level1"},
                        {2, GameMode::LevelMode, "Level2"},
                        {3, GameMode::LevelMode, "Level3"},
                        {1, GameMode::SurvivalMode, "SurvivalLevel"}};
  const std::vector<std::string> levels = {"Level1", "Level2", "Level3"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    // One test body opens four scenes, so the per-test set-up is not enough: each pass resets the
    // run and registers the content again before Open.
    ResetRun();
    content::RegisterContent();
    auto* controller = Open(c.level, c.mode);
    // A failed ASSERT returns from the test body, so the remaining cases are not run either.
    ASSERT_NE(controller, nullptr);
    bool survival = c.mode == GameMode::SurvivalMode;

    auto* kept = At(c.kept);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->activeSelf());
    for (const auto& name : levels) {
      // This compares text, not pointers, because name is a std::string. For level 2 it leaves
      // Level1 and Level3 to be gone; in survival no name matches, so all three must be.
      if (name != c.kept) {
        EXPECT_EQ(At(name), nullptr) << name << " should be destroyed";
      }
    }
    if (!survival) {
      // The survival level is only switched off, and the spawn container is gone once used.
      ASSERT_NE(At("SurvivalLevel"), nullptr);
      EXPECT_FALSE(At("SurvivalLevel")->activeSelf());
      EXPECT_EQ(At(std::string(c.kept) + "/PlayerSpawns"), nullptr);
    } else {
      // Unlike a numbered level, survival keeps its spawn container after the hunter has been
      // placed.
      EXPECT_NE(At("SurvivalLevel/PlayerSpawns/PrimarySpawnPoint"), nullptr);
    }

    auto data = survival ? SurvivalData() : ShippedLevel(c.level);
    auto spawn = data["PrimaryPlayer"]["Position"];
    auto* hunter = At("Players/Hunter1");
    ASSERT_NE(hunter, nullptr);
    EXPECT_TRUE(hunter->activeSelf());
    EXPECT_EQ(controller->MainPlayer.Get(), hunter);
    // On the level's ground: the spawn's data height is its height above the terrain.
    auto position = hunter->transform().position();
    auto* terrain = At(std::string(c.kept) + "/Terrain");
    ASSERT_NE(terrain, nullptr);
    // The ground is sampled under the hunter's own position, then the data height is added: over
    // ground at 1.5, a spawn height of 0.5 expects y to be 2.0.
    float ground = terrain->GetComponent<engine::TerrainCollider>()->SampleHeight(position);
    EXPECT_FLOAT_EQ(position.x, spawn[0].get<float>());
    EXPECT_FLOAT_EQ(position.y, ground + spawn[1].get<float>());
    EXPECT_FLOAT_EQ(position.z, spawn[2].get<float>());

    // The brief and the first objective reach the labels the player reads.
    auto* briefing = At("Canvas/LevelBrief/BriefingText")->GetComponent<engine::Text>();
    EXPECT_TRUE(At("Canvas/LevelBrief")->activeSelf());
    EXPECT_EQ(briefing->text, data["LevelBrief"].get<std::string>());
    auto* objective_panel = At("Canvas/HUD/ObjectivePanel");
    if (survival) {
      EXPECT_FALSE(objective_panel->activeSelf());
    } else {
      EXPECT_TRUE(objective_panel->activeSelf());
      const std::string& shown = At("Canvas/HUD/ObjectivePanel/ObjectiveText")->GetComponent<engine::Text>()->text;
      // Searching with rfind from position 0 can only match at the very start, so a result of 0
      // means the text begins with the prefix; anything else gives npos.
      if (c.level == 2) {
        // The bird-hunting day's first task announces itself over the level's instruction.
        EXPECT_EQ(shown.rfind("Kill & Retrieve ", 0), 0u) << shown;
      } else {
        EXPECT_EQ(shown, data["Objectives"][0]["Instruction"].get<std::string>());
      }
    }
    EXPECT_TRUE(At("Canvas/HUD/GameTimer")->activeSelf());
  }
}

TEST_F(GamePlaySceneTest, ControllerIsTaggedAndEveryInterfaceFieldIsItsNamedWidget) {
  auto* controller = Open(1);
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->gameObject().name, "GameController");
  EXPECT_EQ(controller->gameObject().tag, "GameController");
  // Two separate singletons are asked: GameManager must hand back this very controller, while
  // TheGameManager only has to exist.
  EXPECT_EQ(GameManager::Instance().GC(), controller);
  EXPECT_NE(TheGameManager::Instance(), nullptr);

  const GamePlayUI& ui = controller->Interface;
  // Each row pairs the path found in the scene with the one expected; the field name is there only
  // to label a failure.
  struct Field {
    const char* field;
    std::string path;
    std::string expected;
  };
  const Field fields[] = {
      {"PauseScreen", PathOf(ui.PauseScreen.Get()), "Canvas/PauseScreen"},
      {"LevelBrief", PathOf(ui.LevelBrief.Get()), "Canvas/LevelBrief"},
      {"LevelComplete", PathOf(ui.LevelComplete.Get()), "Canvas/LevelComplete"},
      {"LevelFailed", PathOf(ui.LevelFailed.Get()), "Canvas/LevelFailed"},
      {"GameComplete", PathOf(ui.GameComplete.Get()), "Canvas/GameComplete"},
      {"RewardsPanel", PathOf(ui.RewardsPanel.Get()), "Canvas/RewardsPanel"},
      {"ReasonPanel", PathOf(ui.ReasonPanel.Get()), "Canvas/ReasonPanel"},
      {"ReasonIcon", PathOf(ui.ReasonIcon.Get()), "Canvas/ReasonPanel/ReasonIcon"},
      {"ReasonText", PathOf(ui.ReasonText.Get()), "Canvas/ReasonPanel/ReasonText"},
      {"RewardVideoButton", PathOf(ui.RewardVideoButton.Get()), "Canvas/HUD/RewardVideoButton"},
      {"GameTimer", PathOf(ui.GameTimer.Get()), "Canvas/HUD/GameTimer"},
      {"TimerText", PathOf(ui.TimerText.Get()), "Canvas/HUD/GameTimer/TimerText"},
      {"BriefingText", PathOf(ui.BriefingText.Get()), "Canvas/LevelBrief/BriefingText"},
      {"ObjectiveText", PathOf(ui.ObjectiveText.Get()), "Canvas/HUD/ObjectivePanel/ObjectiveText"},
  };
  for (const auto& f : fields) EXPECT_EQ(f.path, f.expected) << f.field;

  // One label per reward entry of the level paying the most, each named by its entry.
  size_t most = controller->SurvivalLevel.LevelRewards.size();
  // The widest level decides the number of labels: with 2 rewards in survival and 2, 3 and 1 in
  // the levels, the result is 3.
  for (const auto& level : controller->Levels) most = std::max(most, level.LevelRewards.size());
  // With no rewards at all the loop below would pass without checking a label, and with one it
  // could not tell whether the order is right.
  ASSERT_GE(most, 2u);
  ASSERT_EQ(ui.RewardsText.size(), most);
  for (size_t i = 0; i < ui.RewardsText.size(); ++i) {
    EXPECT_EQ(PathOf(ui.RewardsText[i].Get()), "Canvas/RewardsPanel/RewardsText" + std::to_string(i));
  }
}

TEST_F(GamePlaySceneTest, LevelsCarryTheirDataAndReasonsHaveIcons) {
  auto* controller = Open(1);
  // The controller keeps the data of all three levels even though only Level1's object is still in
  // the scene. The size is asserted first because the next line indexes the list.
  ASSERT_EQ(controller->Levels.size(), 3u);
  const LevelData& practice = controller->Levels[0];
  EXPECT_EQ(practice.LevelObject.Get(), At("Level1"));
  auto* targets = At("Level1/Level1Targets");
  ASSERT_NE(targets, nullptr);
  // An empty container would let the tag loop pass without looking at a single target.
  ASSERT_GT(targets->transform().childCount(), 0);
  for (int i = 0; i < targets->transform().childCount(); ++i) {
    EXPECT_EQ(targets->transform().GetChild(i)->gameObject().tag, "Targets");
  }
  // The first objective's marker is on while it is current.
  ASSERT_FALSE(practice.Objectives.empty());
  ASSERT_TRUE(practice.Objectives[0].ObjectiveMarker);
  EXPECT_TRUE(practice.Objectives[0].ObjectiveMarker->activeSelf());
  // Items were moved onto their spawn points at set-up.
  ASSERT_FALSE(practice.Items.empty());
  // Only x and z are compared here; ItemsSpawnOnTheGround in the world tests checks an item's
  // height against the terrain.
  auto item = practice.Items[0].Item->transform().position();
  auto spawn = practice.Items[0].SpawnPoint->transform().position();
  EXPECT_FLOAT_EQ(item.x, spawn.x);
  EXPECT_FLOAT_EQ(item.z, spawn.z);

  // The flags collect over the whole list, so the two kinds of reward may come in any order and
  // more than once.
  bool coins = false, other = false;
  for (const auto& reward : practice.LevelRewards) {
    coins |= reward.RewardType == CurrencyTypes::Coins;
    other |= reward.RewardType == CurrencyTypes::Other;
    EXPECT_FALSE(reward.RewardConditions.empty());
  }
  EXPECT_TRUE(coins && other);

  ASSERT_GE(controller->Reasons.size(), 3u);
  EXPECT_EQ(controller->Reasons[0].Reason, "Time is up!");
  for (const auto& reason : controller->Reasons) {
    EXPECT_FALSE(reason.Reason.empty());
    ASSERT_NE(reason.Icon, nullptr);
    EXPECT_GT(reason.Icon->width, 0);
    // Four values are stored per pixel, so a 64 by 64 icon needs 16384 entries.
    EXPECT_EQ(reason.Icon->rgba.size(), static_cast<size_t>(reason.Icon->width * reason.Icon->height * 4));
  }
  // This compares the icon references, not their pixels: the first two reasons must not share one
  // icon.
  EXPECT_NE(controller->Reasons[0].Icon, controller->Reasons[1].Icon);
}

TEST_F(GamePlaySceneTest, EachHunterHasARigAndOnlyTheActiveOnesControlsShow) {
  // Hunter 3 chosen on the hunter selection screen.
  GameManager::Instance().CurrentPlayer = 3;
  // The choice is stored before Open because the controller takes its current hunter while the
  // scene is being opened.
  auto* controller = Open(2, GameMode::LevelMode, Scenes::PlayerSelection);
  ASSERT_EQ(controller->Players.size(), 3u);
  // The expectations in the loop are derived from currentPlayer, so a wrong value has to stop the
  // test here or they would shift along with it.
  ASSERT_EQ(controller->currentPlayer, 3);
  for (size_t i = 0; i < controller->Players.size(); ++i) {
    const auto& hunter = controller->Players[i];
    std::string name = "Hunter" + std::to_string(i + 1);
    SCOPED_TRACE(name);
    ASSERT_TRUE(hunter.PlayerObject);
    EXPECT_EQ(PathOf(hunter.PlayerObject.Get()), "Players/" + name);
    EXPECT_EQ(hunter.PlayerObject->tag, "Player");
    EXPECT_NE(hunter.PlayerObject->transform().Find("Camera/Rifle"), nullptr);
    ASSERT_TRUE(hunter.PlayerControls);
    EXPECT_EQ(PathOf(hunter.PlayerControls.Get()), "Canvas/PlayerControls/" + name);

    // Hunters count from 1 and the list from 0: with hunter 3 chosen, index 2 is active and
    // indexes 0 and 1 are not.
    bool active = static_cast<int>(i) + 1 == controller->currentPlayer;
    EXPECT_EQ(hunter.PlayerObject->activeSelf(), active);
    // Controls are told apart by their canvas group, not by activeSelf. All three properties are
    // checked because transparency alone does not say whether a group takes input.
    EXPECT_FLOAT_EQ(hunter.PlayerControls->alpha, active ? 1.0f : 0.0f);
    EXPECT_EQ(hunter.PlayerControls->interactable, active);
    EXPECT_EQ(hunter.PlayerControls->blocksRaycasts, active);
  }
}

TEST_F(GamePlaySceneTest, TheFrameRateCounterShowsOnlyOutsideProduction) {
  struct Case {
    const char* stage;
    fps_counter::CounterMode mode;
  };
  // Case is spelled out in each element because the loop needs a list of one deducible type, which
  // bare braces would not give.
  for (const auto& c :
       {Case{"TESTING", fps_counter::CounterMode::Normal}, Case{"PRODUCTION", fps_counter::CounterMode::Off}}) {
    SCOPED_TRACE(c.stage);
    ResetRun();
    content::RegisterContent();
    // The override must be in place before the settings are unloaded and the scene opened, so that
    // the settings are read again with this stage.
    engine::Resources::SetOverride("Varnel/Quennet/QNTSettings", {{"ProjectStage", c.stage}});
    QNTSettings::Unload();
    Open(1);
    auto* label = At("FrameRateCounter/Label");
    // The label exists in both stages; production turns off the counter's mode and its Text, not
    // the object.
    ASSERT_NE(label, nullptr);
    auto* counter = label->GetComponent<fps_counter::FpsCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->mode(), c.mode);
    EXPECT_EQ(label->GetComponent<engine::Text>()->enabled(), c.mode == fps_counter::CounterMode::Normal);
    EXPECT_FALSE(label->GetComponent<engine::Text>()->raycastTarget) << "the counter takes no tap";
  }
}

}  // namespace
}  // namespace hunt
