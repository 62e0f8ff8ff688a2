// The designer data of the gameplay scene: how a level's data becomes objects and a record, and
// what bad data costs (a log line and that value, never the scene).

#include <functional>
#include <string>

#include "content/scenes/game_play/content_reader.h"
#include "content/scenes/game_play/fixture.h"
#include "content/scenes/game_play/level_content.h"
#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/ui/text.h"
#include "services/save/save_data.h"

namespace hunt {
namespace {

class GamePlayContentDataTest : public GamePlayFixture {};

TEST_F(GamePlayContentDataTest, LevelDataBecomesItsObjectsAndRecord) {
  // Some members are left out on purpose: the second extra player has no position and the second
  // objective no marker, so the record is checked for these too.
  auto data = nlohmann::ordered_json::parse(R"({
    "LevelName": "Marsh", "ObjectName": "Marsh", "LevelBrief": "Go.",
    "PrimaryPlayer": {"PlayerIndex": 1, "Position": [1, 2, 3], "Rotation": [0, 90, 0]},
    "EnableSecondaryPlayers": true,
    "SecondaryPlayers": [{"PlayerIndex": 0, "Position": [4, 0, 0]}, {"PlayerIndex": 2}],
    "Items": [{"Item": {"Name": "Decoy", "Tag": "Item"}, "SpawnPoint": {"Position": [9, 0, 9]}}],
    "Objectives": [{"Instruction": "First", "Marker": {"Position": [0, 5, 0]}}, {"Instruction": "Second"}],
    "EnableTimer": true, "Minutes": 1, "Seconds": 30,
    "EnableRewards": true,
    "LevelRewards": [{"RewardType": "Other",
                      "RewardConditions": [{"MinMaxTime": [0, 50], "RewardAmount": 7}, {"MinMaxTime": [51, 100], "RewardAmount": 9}]}],
    "Objects": [{"Name": "Reeds", "Children": [{"Name": "Reed", "Tag": "Cover", "Active": false}]}],
    "Tutorial": {"Cards": []}
  })");
  // The data names its own object, so the "Fallback" name must not be used; the level is found as
  // "Marsh".
  auto built = content::BuildLevel(content::ContentReader(data, "test"), "Fallback");
  const LevelData& level = built.record;

  EXPECT_EQ(level.LevelName, "Marsh");
  EXPECT_EQ(level.LevelBrief, "Go.");
  ASSERT_TRUE(level.LevelObject);
  // The record must point at the very object in the scene, not at a copy.
  EXPECT_EQ(level.LevelObject.Get(), At("Marsh"));

  EXPECT_EQ(level.PrimaryPlayer.PlayerIndex, 1);
  EXPECT_EQ(PathOf(level.PrimaryPlayer.SpawnPoint.Get()), "Marsh/PlayerSpawns/PrimarySpawnPoint");
  EXPECT_EQ(level.PrimaryPlayer.SpawnPoint->transform().position(), (engine::Vector3{1, 2, 3}));
  // The angle is read back from the stored rotation, so rounding is allowed for.
  EXPECT_NEAR(level.PrimaryPlayer.SpawnPoint->transform().rotation().EulerAngles().y, 90, 1e-3);
  EXPECT_TRUE(level.EnableSecondaryPlayers);
  ASSERT_EQ(level.SecondaryPlayers.size(), 2u);
  EXPECT_EQ(level.SecondaryPlayers[1].PlayerIndex, 2);
  // Names count from 1 while the list counts from 0, so entry 1 is SecondarySpawnPoint2.
  EXPECT_EQ(PathOf(level.SecondaryPlayers[1].SpawnPoint.Get()), "Marsh/PlayerSpawns/SecondarySpawnPoint2");

  ASSERT_EQ(level.Items.size(), 1u);
  EXPECT_EQ(PathOf(level.Items[0].Item.Get()), "Marsh/Items/Decoy");
  EXPECT_EQ(level.Items[0].Item->tag, "Item");
  // The spawn point takes its name from its item, here Decoy.
  EXPECT_EQ(PathOf(level.Items[0].SpawnPoint.Get()), "Marsh/ItemSpawns/DecoySpawnPoint");

  ASSERT_EQ(level.Objectives.size(), 2u);
  EXPECT_EQ(level.Objectives[0].Instruction, "First");
  EXPECT_EQ(PathOf(level.Objectives[0].ObjectiveMarker.Get()), "Marsh/ObjectiveMarkers/ObjectiveMarker1");
  // An objective without a marker keeps its place with an empty reference, so code using the
  // marker has to check it.
  EXPECT_FALSE(level.Objectives[1].ObjectiveMarker);

  EXPECT_TRUE(level.EnableTimer);
  // 1 minute and 30 seconds: 60 + 30 = 90.
  EXPECT_EQ(level.LevelTimeSeconds(), 90);
  ASSERT_EQ(level.LevelRewards.size(), 1u);
  EXPECT_EQ(level.LevelRewards[0].RewardType, CurrencyTypes::Other);
  ASSERT_EQ(level.LevelRewards[0].RewardConditions.size(), 2u);
  // Both ends of a bracket belong to it: 50 is inside [0, 50], and 51 falls to the next one.
  EXPECT_TRUE(level.LevelRewards[0].RewardConditions[0].Matches(50));
  EXPECT_FALSE(level.LevelRewards[0].RewardConditions[0].Matches(51));
  EXPECT_EQ(level.LevelRewards[0].RewardConditions[1].RewardAmount, 9);

  auto* reed = At("Marsh/Reeds/Reed");
  ASSERT_NE(reed, nullptr);
  EXPECT_EQ(reed->tag, "Cover");
  EXPECT_FALSE(reed->activeSelf());
  // A tutorial with no cards still counts as present; what matters is that the member is there.
  EXPECT_TRUE(built.tutorial.has_value());
  // Nothing in this data is wrong, so any log line would be a false complaint.
  EXPECT_TRUE(logs.empty());
}

// Each case spoils one content asset; the scene must still build and play its first frames,
// with a log line naming the bad member, and only the bad value lost.
TEST_F(GamePlayContentDataTest, BadContentIsLoggedAndTheSceneStillBuilds) {
  // The members replace the named asset for one round, and logged is a part of the line that must
  // appear.
  struct Case {
    const char* asset;
    const char* members;
    const char* logged;
    // An ASSERT inside a check leaves only that check; the round then goes on with its remaining
    // steps.
    std::function<void(QNT_GameController&)> check;
  };
  const Case cases[] = {
      {"Content/GamePlay/Controller", R"({"StartLevel": "two", "GameWinDelay": true})",
       "member \"StartLevel\" is not a 32-bit integer",
       [](QNT_GameController& c) {
         // The unusable start level falls back to 1.
         EXPECT_EQ(c.currentLevel, 1);
         EXPECT_TRUE(c.EnableBriefing);  // the rest of the file still applies
       }},
      {"Content/GamePlay/Controller", R"({"StartLevel": 9})", "StartLevel 9 is not a level of this scene",
       [](QNT_GameController& c) { EXPECT_EQ(c.currentLevel, 1); }},
      {"Content/GamePlay/Controller", R"({"NextScene": "Lobby"})", "member \"NextScene\"",
       [](QNT_GameController& c) { EXPECT_EQ(c.NextScene, Scenes::LevelSelection); }},
      {"Content/GamePlay/Levels", R"({"Levels": "three"})", "member \"Levels\" is not an array",
       [](QNT_GameController& c) { EXPECT_TRUE(c.Levels.empty()); }},
      {"Content/GamePlay/Levels",
       R"({"Levels": [7, {"ObjectName": "Second", "Minutes": "three", "Seconds": 40,
                          "Objectives": [{"Instruction": 5}, "x", {"Instruction": "Go"}]}]})",
       "Levels[0]: not an object; built from defaults",
       [](QNT_GameController& c) {
         // The 7 keeps its place in the list, so the good entry is still level 2. Dropping it
         // would shift every later level number.
         ASSERT_EQ(c.Levels.size(), 2u);
         // The spoilt entry still is level 1, built from defaults, and is the one played.
         ASSERT_TRUE(c.Levels[0].LevelObject);
         // With no usable name in the data, the object is named after its place in the list.
         EXPECT_EQ(c.Levels[0].LevelObject->name, "Level1");
         EXPECT_TRUE(c.Levels[0].Objectives.empty());
         // Just the minutes are lost: 0 * 60 + 40 = 40 seconds.
         EXPECT_EQ(c.Levels[1].LevelTimeSeconds(), 40);
         // Of three entries the "x" is dropped, while the object with a bad instruction stays with
         // empty text, so "Go" ends up at index 1.
         ASSERT_EQ(c.Levels[1].Objectives.size(), 2u);
         EXPECT_EQ(c.Levels[1].Objectives[0].Instruction, "");
         EXPECT_EQ(c.Levels[1].Objectives[1].Instruction, "Go");
       }},
      {"Content/GamePlay/Levels",
       R"({"Levels": [{"Items": [{"Item": {"Name": "Box"}}],
                       "PrimaryPlayer": {"Position": [1, "up", 3]}, "ObjectName": "A/B"}]})",
       "an item needs an \"Item\" and a \"SpawnPoint\" object",
       [](QNT_GameController& c) {
         ASSERT_EQ(c.Levels.size(), 1u);
         EXPECT_TRUE(c.Levels[0].Items.empty());
         // "A/B" is refused as a name: a slash separates the parts of an object path, so such an
         // object could not be found by its path.
         EXPECT_EQ(c.Levels[0].LevelObject->name, "Level1");
       }},
      {"Content/GamePlay/SurvivalLevel",
       R"({"LevelRewards": [{"RewardType": "Gems"}, {"RewardType": "Coins", "RewardConditions": [{"MinMaxTime": [0]}]}]})",
       "member \"RewardType\" is not \"Coins\" or \"Other\"; reward skipped",
       [](QNT_GameController& c) {
         // The "Gems" reward is skipped, so the one left is "Coins". Its only bracket has one
         // bound where two are needed and is dropped, but the reward itself stays.
         ASSERT_EQ(c.SurvivalLevel.LevelRewards.size(), 1u);
         EXPECT_TRUE(c.SurvivalLevel.LevelRewards[0].RewardConditions.empty());
       }},
      {"Content/GamePlay/SurvivalLevel", R"({"EnableTimer": false, "Minutes": 0, "Seconds": 0})",
       "rewards with no level time pay as if 100 % of the time were left",
       [](QNT_GameController& c) { EXPECT_TRUE(c.SurvivalLevel.EnableRewards); }},
      {"Content/GamePlay/Hunters", R"({"Hunters": [{"Name": "Left/Right", "CameraHeight": "tall"}, 3]})",
       "member \"CameraHeight\" is not a number",
       [](QNT_GameController& c) {
         // The 3 is no object, yet it still makes a second hunter, so a PlayerIndex in the level
         // data keeps pointing at the same place.
         ASSERT_EQ(c.Players.size(), 2u);
         EXPECT_EQ(c.Players[0].PlayerObject->name, "Hunter1");
         EXPECT_EQ(c.Players[1].PlayerObject->name, "Hunter2");
       }},
      {"Content/GamePlay/Reasons", R"({"Reasons": [{"Reason": "Gone", "Icon": "Nowhere/Icon"}, false]})",
       "no texture at \"Nowhere/Icon\"",
       [](QNT_GameController& c) {
         // The false entry keeps its place as well, and the missing texture costs the first reason
         // its icon but not its text.
         ASSERT_EQ(c.Reasons.size(), 2u);
         EXPECT_EQ(c.Reasons[0].Reason, "Gone");
         EXPECT_EQ(c.Reasons[0].Icon, nullptr);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.asset) + " " + c.members);
    ResetRun();
    // Lines from an earlier case could otherwise satisfy this one, as several cases spoil the same
    // asset.
    logs.clear();
    content::RegisterContent();
    // Must come after the reset and before Open, because the scene reads its content while it is
    // being built.
    engine::Resources::SetOverride(c.asset, nlohmann::ordered_json::parse(c.members));
    auto* controller = Open(1, GameMode::LevelMode, Scenes::GamePlay);
    // The check below dereferences the controller, so a null has to end the test here.
    ASSERT_NE(controller, nullptr);
    // Either severity will do; the case fixes the text of the line and not its level.
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, c.logged) || Logged(engine::LogLevel::Error, c.logged))
        << "expected a log line with: " << c.logged;
    EXPECT_NE(At("Canvas/HUD/PauseGame"), nullptr);
    c.check(*controller);
    RunFor(1);
    // The scene must also survive running on the fallback values, not just being built from them.
    EXPECT_NE(engine::FindObjectOfType<QNT_GameController>(), nullptr);
  }
}

// The reader and the controller share one rule for a level without level time: none of it was
// used, so a win pays the brackets that hold 100 %.
TEST_F(GamePlayContentDataTest, ALevelWithoutLevelTimePaysItsFullTimeRewards) {
  engine::Application::SetEditor(true);
  // With the brief switched off nothing covers the demo button, so the test can press it straight
  // after opening.
  engine::Resources::SetOverride("Content/GamePlay/Controller", {{"EnableBriefing", false}});
  engine::Resources::SetOverride(
      "Content/GamePlay/Levels",
      nlohmann::ordered_json::parse(R"({"Levels": [{"Objectives": [{"Instruction": "Go"}], "EnableTimer": false,
        "Minutes": 0, "Seconds": 0, "EnableRewards": true, "LevelRewards": [{"RewardType": "Coins",
        "RewardConditions": [{"MinMaxTime": [0, 99], "RewardAmount": 5}, {"MinMaxTime": [100, 100], "RewardAmount": 40}]}]}]})"));
  auto* controller = Open(1);
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(controller->Levels.at(0).EnableRewards);
  int coins_before = SaveData::Instance()->Coins;
  ASSERT_EQ(Press("Canvas/QNT_Demo/TaskComplete"), engine::ClickResult::Ok);
  RunFor(5);
  // A level time of 0 gives nothing to divide by, so the share of time left has to be set to 100
  // by rule.
  EXPECT_FLOAT_EQ(controller->TimePerct, 100.0f);
  // 100 falls in [100, 100] alone and pays 40. Had the share come out as 0, the [0, 99] bracket
  // would have paid 5.
  EXPECT_EQ(SaveData::Instance()->Coins - coins_before, 40);
  EXPECT_TRUE(Shown("Canvas/RewardsPanel"));
}

TEST_F(GamePlayContentDataTest, AMissingLevelFileLeavesAnEmptySceneThatSaysSo) {
  // Restores the content root in its destructor, so later tests get it back even when an ASSERT
  // leaves early. It has to be created before SetRoot, since it saves the root as it is at that
  // moment.
  struct RootGuard {
    std::string saved = engine::Resources::Root();
    ~RootGuard() { engine::Resources::SetRoot(saved); }
  } guard;
  engine::Resources::SetRoot(data_dir);  // no content here at all
  auto* controller = Open(1);
  ASSERT_NE(controller, nullptr);
  // Two separate complaints are expected: one for the missing asset and one for the empty level
  // list that follows from it.
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Content asset 'Content/GamePlay/Levels' is missing"));
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "You have not defined any levels in the editor!"));
  EXPECT_TRUE(controller->Players.empty());
  // The pause screen does not depend on the level data, so it must be there even with no content.
  EXPECT_NE(At("Canvas/PauseScreen/ResumeGame"), nullptr);
}

}  // namespace
}  // namespace hunt
