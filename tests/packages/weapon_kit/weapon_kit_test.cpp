// The weapon kit's pieces that stand without the game: aiming a bullet, body parts without a
// receiver, the scoreboard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "packages/weapon_kit/body_part_hit.h"
#include "packages/weapon_kit/bullet.h"
#include "packages/weapon_kit/score_manager.h"

namespace weapon_kit::test {
namespace {

// Gives each test an empty world on its own virtual clock and collects log messages of any level.
// The listener captures the fixture, so it is removed before the fixture goes away.
class WeaponKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::World::Get().SetClock(&clock_);
    log_handle_ =
        engine::Debug::AddListener([this](engine::LogLevel, std::string_view text) { logs.emplace_back(text); });
  }
  void TearDown() override {
    engine::Debug::RemoveListener(log_handle_);
    engine::World::Get().Reset();
  }
  std::vector<std::string> logs;

 private:
  engine::VirtualClock clock_;
  int log_handle_ = 0;
};

TEST_F(WeaponKitTest, LookRotationTurnsForwardOntoTheDirection) {
  // Covers no turn at all, a quarter turn, an exact half turn with a length other than 1, a
  // slanted direction and one almost straight down.
  const engine::Vector3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -3}, {0.3f, 0.8f, -0.2f}, {0, -1, 0.001f}};
  for (auto direction : directions) {
    engine::Vector3 turned = LookRotation(direction) * engine::Vector3{0, 0, 1};
    // A rotation keeps the length of the forward vector at 1, so the direction is scaled to length
    // 1 before comparing.
    engine::Vector3 unit = direction * (1 / direction.Magnitude());
    EXPECT_NEAR(turned.x, unit.x, 1e-4f);
    EXPECT_NEAR(turned.y, unit.y, 1e-4f);
    EXPECT_NEAR(turned.z, unit.z, 1e-4f);
  }
  // A zero or NaN direction points nowhere, and the result must then be no rotation.
  EXPECT_EQ(LookRotation({0, 0, 0}), engine::Quaternion::identity());
  EXPECT_EQ(LookRotation({NAN, 0, 1}), engine::Quaternion::identity());
}

TEST_F(WeaponKitTest, ABodyPartWithoutAReceiverSaysSoAndDeliversNothing) {
  auto* part = engine::GameObject::Create("Stone")->AddComponent<BodyPartHit>();
  part->SetPart(BodyPart::Head);
  EXPECT_FLOAT_EQ(part->DamageMultiply, 2);
  EXPECT_EQ(part->Suffix, 1);
  // The stone has no receiver, so the hit reports false and leaves exactly one log message.
  EXPECT_FALSE(part->OnHit(50, {0, 0, 1}, nullptr, 10));
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("no damage receiver"), std::string::npos);
}

TEST_F(WeaponKitTest, TheScoreboardAddsScoresAndCountsHeadShots) {
  auto* board = engine::GameObject::Create("Scores")->AddComponent<ScoreManager>();
  // Each call adds to the score and counts one kill. The last argument is the suffix: 1, the value
  // a head part carries, counts as a head shot and 0 does not. Distance and suffix keep only the
  // latest call's values.
  board->AddScore(10, 40, 1);
  board->AddScore(5, 12.5f, 0);
  EXPECT_EQ(board->Score, 15);
  EXPECT_EQ(board->Kills, 2);
  EXPECT_EQ(board->HeadShots, 1);
  EXPECT_FLOAT_EQ(board->LastDistance, 12.5f);
  EXPECT_EQ(board->LastSuffix, 0);
}

}  // namespace
}  // namespace weapon_kit::test
