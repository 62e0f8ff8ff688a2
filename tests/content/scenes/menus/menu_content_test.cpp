// The shipped menu content keeps the rules the screens rely on: the hunter selection lists the
// gameplay scene's hunters in its order, with a bar per rating, and every playable level has a
// description.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/scenes/game_play/fixture.h"
#include "engine/ui/text.h"
#include "flow/qnt_level_selection.h"
#include "flow/qnt_player_selection.h"
#include "foundation/qnt_settings.h"

namespace hunt {
namespace {

// Compares menu screens with the content they have to agree with: the hunter selection with the
// gameplay scene, and the level selection with the project settings. Both screens are loaded for
// real, so their own complaints about mismatched data can be looked for in the log as well. The
// gameplay scene has to be read first, as loading a menu replaces it.
class MenuContentTest : public GamePlayFixture {};

TEST_F(MenuContentTest, TheHunterSelectionListsTheGameplayHuntersInOrder) {
  std::vector<std::string> gameplay;
  // Names are copied out as strings because these hunters do not outlive the scene load that
  // follows.
  for (auto& hunter : Open(1)->Players) gameplay.push_back(hunter.PlayerObject->name);
  engine::SceneManager::LoadSceneNow("PlayerSelection");
  Frame();
  auto* screen = engine::FindObjectOfType<QNT_PlayerSelection>();
  ASSERT_NE(screen, nullptr);
  std::vector<std::string> offered;
  std::set<ItemPurchaseTypes> kinds;
  std::set<std::vector<int>> ratings;
  for (auto& hunter : screen->Players) {
    offered.push_back(hunter.PlayerObject->name);
    kinds.insert(hunter.PurchaseType);
    ratings.insert(hunter.Attributes);
    EXPECT_EQ(hunter.Attributes.size(), screen->SelectionUI.AtrributeFillBars.size()) << hunter.PlayerName;
  }
  EXPECT_EQ(offered, gameplay);
  EXPECT_GE(offered.size(), 3u);
  // The set merges equal rating lists, so three hunters with two alike would give 2 instead of 3.
  EXPECT_EQ(ratings.size(), offered.size());  // no two hunters alike
  for (auto kind : {ItemPurchaseTypes::None, ItemPurchaseTypes::LevelBased, ItemPurchaseTypes::VirtualItem}) {
    EXPECT_TRUE(kinds.count(kind)) << EnumName(kind);
  }
  EXPECT_EQ(QNTSettings::GetTotalPlayers(), static_cast<int>(offered.size()));
  EXPECT_FALSE(Logged(engine::LogLevel::Error, "atrributes do not match"));
}

TEST_F(MenuContentTest, EveryPlayableLevelHasADescriptionAndAButton) {
  GameManager::Instance();
  engine::SceneManager::LoadSceneNow("LevelSelection");
  Frame();
  auto* screen = engine::FindObjectOfType<QNT_LevelSelection>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->EnableLevelInfo);
  // Descriptions must match the playable levels exactly, whereas there may be more buttons than
  // levels.
  EXPECT_EQ(static_cast<int>(screen->LevelInfo.size()), QNTSettings::GetPlayableLevels());
  EXPECT_GE(static_cast<int>(screen->levelButtons().size()), QNTSettings::GetPlayableLevels());
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, "LevelInfo text string"));
  // With no level picked yet, the screen shows the first description.
  EXPECT_EQ(screen->InfoText->text, screen->LevelInfo.front());
}

}  // namespace
}  // namespace hunt
