// A fired bullet finding its hit by ray cast and handing it to the struck body part.

#include <gtest/gtest.h>

#include "hunting/gun/rifle_rig.h"
#include "packages/weapon_kit/score_manager.h"

namespace hunt::test_rifle {
namespace {

// Counts the "ApplyDamage" messages that reach its object.
class DamageListener : public engine::Component {
 public:
  int heard = 0;
  float damage = 0;
  // Returning false leaves other messages unhandled by this listener. The argument must hold a
  // float, since std::get throws on any other type.
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override {
    if (name != "ApplyDamage") return false;
    ++heard;
    damage = std::get<float>(arg);
    return true;
  }
};

using BulletHitTest = RifleRig;

struct PartCase {
  weapon_kit::BodyPart part;
  int hp_after;
  int suffix;
};

TEST_F(BulletHitTest, TheStruckBodyPartAppliesItsMultiplierAndCode) {
  // A head hit counts double, 100 - 2 * 30 = 40 left, while body and box hits both leave 70 and
  // differ only in their code.
  const PartCase cases[] = {{weapon_kit::BodyPart::Head, 100 - 2 * 30, 1},
                            {weapon_kit::BodyPart::Body, 100 - 30, 0},
                            {weapon_kit::BodyPart::Box, 100 - 30, 2}};
  bullet_damage = 30;
  Gun* gun = BuildRig([](Gun& g) { g.SemiAuto = true; });
  for (const auto& c : cases) {
    DamageManager* target = AddTarget("Untagged", 100, {0, 1.6f, 20}, Body::Static);
    target->GetComponent<weapon_kit::BodyPartHit>()->SetPart(c.part);
    auto* listener = target->gameObject().AddComponent<DamageListener>();
    Advance(0.25);
    gun->Shoot();
    Advance(0.2);  // 20 m at 400 m/s: a few physics steps
    EXPECT_EQ(target->hp, c.hp_after);
    EXPECT_EQ(target->deadsuffix, c.suffix);
    EXPECT_NEAR(target->distancedamage, 19.9f, 1e-3f);  // from the camera to the box's face
    EXPECT_NEAR(target->hitvelocity.z, 1, 1e-4f);       // forward times the hit force
    EXPECT_EQ(listener->heard, 1);
    // The message carries the plain 30 even for the head, so the multiplier is applied to the hit
    // points and not to what listeners hear.
    EXPECT_FLOAT_EQ(listener->damage, 30);
    EXPECT_TRUE(engine::FindObjectsOfType<weapon_kit::Bullet>().empty());  // spent on the hit
    // Removed at once because the next target is built on the same spot and must be the one that
    // is struck.
    engine::DestroyImmediate(&target->gameObject());
  }
}

TEST_F(BulletHitTest, ABulletMissingEverythingFliesOnUntilItsLifetimeEnds) {
  Gun* gun = BuildRig([](Gun& g) {
    g.SemiAuto = true;
    g.LifeTimeBullet = 1;
  });
  gun->Shoot();
  Advance(0.5);
  auto bullets = engine::FindObjectsOfType<weapon_kit::Bullet>();
  ASSERT_EQ(bullets.size(), 1u);
  // At 400 m/s for 0.5 s it should be about 200 m out, give or take 20 m.
  EXPECT_NEAR(bullets[0]->transform().position().z, 400 * 0.5f, 400 * 0.05f);
  EXPECT_FALSE(bullets[0]->hasHit());
  // Now 1.1 s after the shot, just past the 1 s lifetime.
  Advance(0.6);
  EXPECT_TRUE(engine::FindObjectsOfType<weapon_kit::Bullet>().empty());
}

TEST_F(BulletHitTest, AKillingShotOnAPracticeTargetIsDispatchedTheFrameAfter) {
  Gun* gun = BuildRig();
  DamageManager* target = AddTarget("Targets", 100);
  weapon_kit::ScoreManager* board = engine::GameObject::Create("Scores")->AddComponent<weapon_kit::ScoreManager>();
  gun->Shoot();
  // Stops as soon as the hit points run out, so the next check sees the target spent but not yet
  // marked dead. Advancing a fixed time could skip past that frame.
  ASSERT_TRUE(AdvanceUntil(0.5, [&] { return target->hp <= 0; }));
  EXPECT_FALSE(target->isDead);
  Frame();
  EXPECT_TRUE(target->isDead);
  EXPECT_EQ(board->Kills, 1);
  // No part is set on this target, and 2 is the code that the box part gives in the first test.
  EXPECT_EQ(board->LastSuffix, 2);
  EXPECT_NEAR(board->LastDistance, 19.9f, 1e-3f);
}

}  // namespace
}  // namespace hunt::test_rifle
