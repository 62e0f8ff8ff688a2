// The player bot's aim and plan: the sums behind turning to a quarry and leading a mover, and the
// order it plays the levels in.

#include <gtest/gtest.h>

#include <cmath>

#include "app/autoplay/aim.h"
#include "app/autoplay/menu_player.h"

namespace hunt::app::autoplay {
namespace {

using engine::Vector3;

TEST(AutoplayAim, TheTurnToAQuarryTakesTheShortWayRound) {
  struct Case {
    float from, to, turn;
  };
  for (Case c : {Case{170, -170, 20}, Case{-170, 170, -20}, Case{10, 350, -20}, Case{0, 90, 90}, Case{-90, 90, -180}}) {
    ViewAngles turn = AngleBetween({c.from, 0}, {c.to, 0});
    EXPECT_NEAR(turn.yaw, c.turn, 1e-3) << c.from << " -> " << c.to;
  }
  ViewAngles up = AnglesOf({0, 1, 1});
  EXPECT_NEAR(up.yaw, 0, 1e-3);
  EXPECT_NEAR(up.pitch, 45, 1e-3);
  EXPECT_NEAR(AnglesOf({1, 0, 0}).yaw, 90, 1e-3) << "yaw grows from +z toward +x, as the view turns";
}

TEST(AutoplayAim, ARoundAimedAtTheLeadPointMeetsTheMover) {
  Vector3 eye{0, 1.7f, 0};
  Vector3 bird{10, 12, 50};
  Vector3 velocity{-4, 0, 1};
  constexpr float kSpeed = 400;
  constexpr float kDelay = 0.035f;
  Vector3 aim = LeadPoint(eye, bird, velocity, kSpeed, kDelay);
  // Where the bird is when a round fired after the delay along that line gets there.
  float flight = Vector3::Distance(eye, aim) / kSpeed;
  Vector3 there = bird + velocity * (kDelay + flight);
  EXPECT_LT(Vector3::Distance(aim, there), 0.01f);
  EXPECT_GT(Vector3::Distance(aim, bird), 0.5f) << "a bird at 4 m/s is led by more than its size";
  EXPECT_EQ(LeadPoint(eye, bird, {}, kSpeed, kDelay), bird) << "a still target is aimed at";
}

TEST(AutoplayAim, TheMissIsMeasuredAheadOfTheMuzzleOnly) {
  Vector3 from{0, 0, 0};
  EXPECT_NEAR(MissDistance(from, {0, 0, 1}, {0.3f, 0, 40}), 0.3f, 1e-4);
  EXPECT_NEAR(MissDistance(from, {0, 0, 2}, {0, 0.5f, 10}), 0.5f, 1e-4) << "the direction need not be unit length";
  // Behind the hunter the line does not pass near it at all.
  EXPECT_NEAR(MissDistance(from, {0, 0, 1}, {0, 0, -5}), 5, 1e-4);
  EXPECT_NEAR(DegreesBetween({0, 0, 1}, {1, 0, 1}), 45, 1e-3);
}

TEST(AutoplayPlan, ThePracticeLeadsToTheBirdsAndComesBackEveryThirdDay) {
  PlayPlan plan;
  EXPECT_EQ(plan.level, 1);
  plan.Won(1);
  std::vector<int> next;
  for (int day = 0; day < 6; ++day) {
    next.push_back(plan.level);
    plan.Won(plan.level);
  }
  EXPECT_EQ(next, (std::vector<int>{2, 2, 2, 1, 2, 2})) << "days 1-3, the practice, days 4-5";
  EXPECT_EQ(plan.practices, 2);
  EXPECT_EQ(plan.days, 5);
}

TEST(AutoplayPlan, ADialogIsAnsweredWithoutSayingYesToIt) {
  EXPECT_EQ(ChooseAlertAnswer({"Allow", "Don't Allow", "Not Now"}), "Not Now");
  EXPECT_EQ(ChooseAlertAnswer({"Buy", "Cancel"}), "Cancel");
  EXPECT_EQ(ChooseAlertAnswer({"Continue"}), "Continue") << "a dialog with one way out takes it";
  EXPECT_EQ(ChooseAlertAnswer({}), "");
}

}  // namespace
}  // namespace hunt::app::autoplay
