// The creatures in the real bird-hunting level: birds beat their wings out of step and face their
// flight, a shot bird's wings stop and it comes to lie still; a deer's legs swing with its pace
// and it lies on its side when it dies; the enemy's legs swing as it moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/procedural/meshes/creature_meshes.h"
#include "content/scenes/game_play/fixture.h"
#include "content/visuals/bird_pose.h"
#include "content/visuals/gait.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/mesh_renderer.h"
#include "hunting/animals/animals.h"
#include "hunting/damage/damage_manager.h"
#include "hunting/enemy/enemy.h"
#include "hunting/the_game_manager.h"

namespace hunt {
namespace {

using content::BirdPose;
using content::Gait;

// Degrees between two rotations, from the chord between them (exact for small angles too).
float AngleBetween(engine::Quaternion a, engine::Quaternion b) {
  float sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1.0f : 1.0f;
  float dx = a.x - sign * b.x, dy = a.y - sign * b.y, dz = a.z - sign * b.z, dw = a.w - sign * b.w;
  float chord = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
  return 4 * std::asin(std::min(1.0f, chord / 2)) * 57.2957795f;
}

class CreaturePosesTest : public GamePlayFixture {
 protected:
  void SetUp() override {
    GamePlayFixture::SetUp();
    ASSERT_NE(Open(2), nullptr);
    ASSERT_EQ(Press("Canvas/LevelBrief/HideLevelBrief"), engine::ClickResult::Ok);
    Frame();
    director = TheGameManager::Instance();
    ASSERT_NE(director, nullptr);
    ASSERT_TRUE(director->CurrentTask);
  }

  engine::GameObject& Bird(int index) const { return director->CurrentTask->transform().GetChild(index)->gameObject(); }
  static engine::Transform& Part(engine::GameObject& creature, const char* path) {
    engine::Transform* part = creature.transform().Find(path);
    EXPECT_NE(part, nullptr) << path;
    return *part;
  }

  // Turning of each of `parts` over `seconds`, frame by frame: the degrees each one travelled.
  std::vector<float> Travel(const std::vector<engine::Transform*>& parts, double seconds) {
    std::vector<float> travelled(parts.size(), 0);
    std::vector<engine::Quaternion> last;
    for (auto* part : parts) last.push_back(part->localRotation);
    for (long frame = 0; frame < std::lround(seconds * 60); ++frame) {
      Frame();
      for (size_t i = 0; i < parts.size(); ++i) {
        travelled[i] += AngleBetween(last[i], parts[i]->localRotation);
        last[i] = parts[i]->localRotation;
      }
    }
    return travelled;
  }

  // A deer taken off its own wander, walking or running to the waypoint farthest from it, or
  // standing (speed 0).
  engine::GameObject& DriveDeer(float speed) {
    engine::GameObject* deer = At("Level2/Deer1");
    EXPECT_NE(deer, nullptr);
    auto* animal = deer->GetComponent<Animals>();
    animal->StopAllCoroutines();
    auto* agent = deer->GetComponent<engine::NavMeshAgent>();
    engine::Transform* points = animal->AI_Pos.Get();
    EXPECT_NE(points, nullptr);
    engine::Vector3 farthest = deer->transform().position();
    for (int i = 0; i < points->childCount(); ++i) {
      engine::Vector3 point = points->GetChild(i)->position();
      if (engine::Vector3::Distance(point, deer->transform().position()) >
          engine::Vector3::Distance(farthest, deer->transform().position())) {
        farthest = point;
      }
    }
    agent->isStopped = speed <= 0;
    agent->speed = std::max(speed, 0.1f);
    agent->SetDestination(farthest);
    return *deer;
  }
  std::vector<engine::Transform*> Legs(engine::GameObject& deer) {
    return {&Part(deer, "Model/LegFL"), &Part(deer, "Model/LegFR"), &Part(deer, "Model/LegBL"),
            &Part(deer, "Model/LegBR")};
  }

  TheGameManager* director = nullptr;
};

TEST_F(CreaturePosesTest, BirdsOfAFlockShareTheirMeshesAndBeatTheirWingsOutOfStep) {
  engine::GameObject& first = Bird(0);
  engine::GameObject& second = Bird(1);
  for (const char* part : {"Body/Model", "Body/Model/WingL", "Body/Model/WingR"}) {
    SCOPED_TRACE(part);
    auto* a = Part(first, part).gameObject().GetComponent<engine::MeshRenderer>();
    auto* b = Part(second, part).gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(a && b);
    ASSERT_NE(a->mesh, nullptr);
    EXPECT_EQ(a->mesh, b->mesh);
    // Visual parts never collide.
    EXPECT_EQ(Part(first, part).gameObject().GetComponent<engine::Collider>(), nullptr);
  }
  engine::Transform& left = Part(first, "Body/Model/WingL");
  engine::Transform& other = Part(second, "Body/Model/WingL");
  int apart = 0;
  float beat = 0;
  engine::Quaternion last = left.localRotation;
  for (int frame = 0; frame < 60; ++frame) {
    Frame();
    beat += AngleBetween(last, left.localRotation);
    last = left.localRotation;
    apart += AngleBetween(left.localRotation, other.localRotation) > 5;
  }
  // About three beats of 140 degrees down and up in a second.
  EXPECT_GT(beat, 250);
  EXPECT_GT(apart, 30);

  // The body faces the way the bird flies.
  engine::Transform& model = Part(first, "Body/Model");
  engine::Vector3 from = model.position();
  Frame();
  engine::Vector3 way = model.position() - from;
  way.y = 0;
  ASSERT_GT(way.Magnitude(), 0.01f);
  engine::Vector3 facing = model.forward();
  engine::Vector3 ahead = way * (1 / way.Magnitude());
  EXPECT_GT(facing.x * ahead.x + facing.z * ahead.z, 0.95f);
}

TEST_F(CreaturePosesTest, AShotBirdsWingsStopAndItComesToLieStill) {
  RunFor(0.3);
  engine::GameObject& bird = Bird(0);
  auto* pose = Part(bird, "Body/Model").gameObject().GetComponent<BirdPose>();
  ASSERT_NE(pose, nullptr);
  EXPECT_EQ(pose->phase(), BirdPose::Phase::Flying);
  ASSERT_TRUE(bird.GetComponent<DamageManager>()->ApplyDamage(1000, {0, 0, 30}, &bird, 40));
  RunFor(0.4);
  EXPECT_EQ(pose->phase(), BirdPose::Phase::Falling);
  std::vector<engine::Transform*> parts = {&Part(bird, "Body/Model/WingL"), &Part(bird, "Body/Model/WingR"),
                                           &Part(bird, "Body/Model")};
  auto falling = Travel(parts, 0.4);
  EXPECT_LT(falling[0], 0.01f);
  EXPECT_LT(falling[1], 0.01f);
  // It tumbles on the way down.
  EXPECT_GT(falling[2], 45);

  RunFor(6);
  EXPECT_EQ(pose->phase(), BirdPose::Phase::Lying);
  engine::Quaternion lying = parts[2]->rotation();
  RunFor(1);
  EXPECT_LT(AngleBetween(lying, parts[2]->rotation()), 0.01f);
  // On its side, not standing as it flew, and down on the ground under the larger falling ball.
  EXPECT_LT(std::abs(parts[2]->up().y), 0.5f);
  engine::Vector3 resting = parts[2]->position();
  float ground = At("Level2/Terrain")->GetComponent<engine::TerrainCollider>()->SampleHeight(resting);
  EXPECT_LT(resting.y, Part(bird, "Body").position().y - 0.2f);
  EXPECT_NEAR(resting.y, ground + 0.16f, 0.2f);
}

TEST_F(CreaturePosesTest, ADeersLegsSwingFasterRunningThanWalkingAndStandStillWhenItStops) {
  engine::GameObject& deer = DriveDeer(Animals::kWalkSpeed);
  RunFor(1);
  auto walking = Travel(Legs(deer), 1);
  EXPECT_GT(Part(deer, "Model").gameObject().GetComponent<Gait>()->speed(), 2.5f);

  DriveDeer(Animals::kRunSpeed);
  RunFor(1.5);
  auto running = Travel(Legs(deer), 1);
  EXPECT_GT(Part(deer, "Model").gameObject().GetComponent<Gait>()->speed(), 7.0f);

  // It brakes, then stands.
  DriveDeer(0);
  RunFor(2.5);
  auto standing = Travel(Legs(deer), 1);
  for (size_t leg = 0; leg < 4; ++leg) {
    SCOPED_TRACE(leg);
    EXPECT_GT(walking[leg], 60);
    EXPECT_GT(running[leg], 2 * walking[leg]);
    EXPECT_LT(standing[leg], 0.01f);
  }
  // A standing deer still nods.
  auto nodding = Travel({&Part(deer, "Model/Neck")}, 1);
  EXPECT_GT(nodding[0], 3);
}

TEST_F(CreaturePosesTest, ADeadDeerFallsOnItsSideAndStaysThere) {
  engine::GameObject& deer = DriveDeer(Animals::kWalkSpeed);
  RunFor(1);
  engine::Transform& model = Part(deer, "Model");
  EXPECT_GT(model.up().y, 0.99f);
  deer.GetComponent<Animals>()->AnimalDead();
  RunFor(1);
  // Its back now faces sideways, and its trunk lies just above the ground.
  EXPECT_LT(std::abs(model.up().y), 0.05f);
  engine::Vector3 trunk = model.TransformPoint({0, content::deer_layout::kTrunkHeight, 0});
  EXPECT_NEAR(trunk.y - deer.transform().position().y, content::deer_layout::kTrunkHalfWidth, 0.05f);
  engine::Quaternion lying = model.localRotation;
  auto still = Travel(Legs(deer), 1);
  EXPECT_EQ(model.localRotation, lying);
  for (float travelled : still) EXPECT_LT(travelled, 0.01f);
}

TEST_F(CreaturePosesTest, TheEnemysLimbsSwingWhileItMovesAndRestWhenItStands) {
  engine::GameObject* enemy = At("Level2/Enemy");
  ASSERT_NE(enemy, nullptr);
  // Walked by hand at its running pace, then left standing.
  enemy->GetComponent<Enemy>()->SetEnabled(false);
  std::vector<engine::Transform*> limbs = {&Part(*enemy, "Figure/LegL"), &Part(*enemy, "Figure/ArmR")};
  std::vector<float> moving(limbs.size(), 0);
  for (int frame = 0; frame < 120; ++frame) {
    enemy->transform().SetPosition(enemy->transform().position() + engine::Vector3{0, 0, 3.0f / 60});
    auto travelled = Travel(limbs, 1.0 / 60);
    if (frame >= 60) {
      for (size_t i = 0; i < limbs.size(); ++i) moving[i] += travelled[i];
    }
  }
  RunFor(1);
  auto standing = Travel(limbs, 1);
  EXPECT_GT(moving[0], 100);
  EXPECT_GT(moving[1], 60);
  EXPECT_LT(standing[0], 0.01f);
  EXPECT_LT(standing[1], 0.01f);
}

}  // namespace
}  // namespace hunt
