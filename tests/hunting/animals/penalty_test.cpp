// The director's coin penalty for a protected animal: the balance, its label, the pop-up message
// and the save that writes it later.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "hunt_world.h"
#include "services/save/qnt_save_system.h"

namespace hunt::test_hunt {
namespace {

using PenaltyTest = HuntWorld;

// The charge is 1200 - 250 = 950. It must show at once in the record and on the label, while the
// save file appears only after an explicit save.
TEST_F(PenaltyTest, ChargesTheBalanceAndLeavesSavingToTheNextSave) {
  SaveData::Instance()->Coins = 1200;
  BuildGround({{0, 0, 0}});
  Frame();
  director->Penalty(250);
  EXPECT_EQ(SaveData::Instance()->Coins, 950);
  EXPECT_EQ(director->CoinsText->text, "950");
  // A file already here would mean the penalty wrote it. This only tells something if the test
  // starts with no save file on disk.
  EXPECT_FALSE(std::filesystem::exists(QNT_SaveSystem::GetSavePath()));

  ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
  std::ifstream file(QNT_SaveSystem::GetSavePath());
  EXPECT_EQ(nlohmann::json::parse(file).at("Coins"), 950);
}

TEST_F(PenaltyTest, ShowsTheMessageThatFadesInSwellsAndFadesOut) {
  BuildGround({{0, 0, 0}});
  Frame();
  director->Penalty(250);
  EXPECT_EQ(director->MessageText->text, "Penalized for killing endagered animals");
  engine::Transform& panel = director->Message->transform();
  // The waits add up from the penalty: alpha is read at 0.15 s, the swollen scale at 0.75 s and
  // the faded-out alpha at 1.65 s.
  RunFor(0.15);
  EXPECT_FLOAT_EQ(director->Message->alpha, 1);
  RunFor(0.6);
  EXPECT_NEAR(panel.localScale.x, 1.4f, 1e-3f);
  RunFor(0.9);
  EXPECT_FLOAT_EQ(director->Message->alpha, 0);

  // A second message starts over at full size.
  director->DisplayMessage("Bird retrieved");
  EXPECT_EQ(panel.localScale.x, 1);
  EXPECT_EQ(director->MessageText->text, "Bird retrieved");
}

TEST_F(PenaltyTest, TheBalanceLabelGetsAFloatingCopyThatRisesFadesAndGoes) {
  SaveData::Instance()->Coins = 100;
  BuildGround({{0, 0, 0}});
  Frame();
  director->Penalty(250);
  // Held through a Ref because the copy is destroyed during the test, and the Ref then tests
  // false. The raw label pointer must not be used after that.
  engine::Ref<engine::GameObject> copy(engine::GameObject::Find("Canvas/CoinsText(Clone)"));
  ASSERT_TRUE(copy);
  auto* label = copy->GetComponent<engine::Text>();
  // The copy shows the new balance, 100 - 250, not the amount charged. A penalty may therefore
  // push the balance below zero.
  EXPECT_EQ(label->text, "-150");
  EXPECT_EQ(copy->GetComponent<engine::RectTransform>()->anchoredPosition.y, -20);
  RunFor(1);
  EXPECT_GT(copy->GetComponent<engine::RectTransform>()->anchoredPosition.y, 20);
  EXPECT_LT(label->color.a, 0.75f);
  RunFor(1.1);
  EXPECT_FALSE(copy);
  EXPECT_EQ(director->CoinsText->color.a, 1);  // the label itself is unchanged
}

TEST_F(PenaltyTest, TheBalanceStopsAtTheLowestCoinCountInsteadOfWrapping) {
  // Only 100 above the lowest value, so taking off 250 would pass it by 150.
  SaveData::Instance()->Coins = std::numeric_limits<int32_t>::min() + 100;
  BuildGround({{0, 0, 0}});
  Frame();
  director->Penalty(250);
  EXPECT_EQ(SaveData::Instance()->Coins, std::numeric_limits<int32_t>::min());
}

TEST_F(PenaltyTest, WithoutASaveRecordNothingIsChargedAndItSaysSo) {
  BuildGround({{0, 0, 0}});
  Frame();
  // Dropped only after the first frame, so the label already holds a balance that the refused
  // penalty must leave alone.
  SaveData::ResetInstance();
  std::string shown = director->CoinsText->text;  // the balance the director showed at start
  director->Penalty(250);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "penalty of 250 coins is not charged"));
  EXPECT_EQ(director->CoinsText->text, shown);
}

}  // namespace
}  // namespace hunt::test_hunt
