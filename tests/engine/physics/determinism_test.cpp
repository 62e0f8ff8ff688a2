#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/random.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_fixture.h"

namespace engine::physics_test {
namespace {

// Walks its controller in circles every physics step, falling as the motor would.
class Circler final : public Component {
 public:
  CharacterController* controller = nullptr;

 protected:
  void FixedUpdate() override {
    angle_ += 0.05f;
    controller->Move({std::cos(angle_) * 0.1f, -0.4f, std::sin(angle_) * 0.1f});
  }

 private:
  float angle_ = 0;
};

class DeterminismTest : public PhysicsFixture {
 protected:
  // A seeded scene: bumpy terrain, a heap of boxes and balls thrown at it, a jointed chain and a
  // walking controller; run for `steps` physics steps. Returns every object's pose as bytes.
  std::string Run(uint64_t seed, int steps) {
    World::Get().Reset();
    World::Get().SetClock(&clock_);
    World::Get().Step();
    Random::InitState(seed);
    Terrain(33, 64, 8, [](float x, float z) { return 2 + std::sin(x * 0.3f) + std::cos(z * 0.25f); });
    for (int i = 0; i < 40; ++i) {
      Vector3 at{Random::Range(20.0f, 40.0f), Random::Range(6.0f, 14.0f), Random::Range(20.0f, 40.0f)};
      GameObject* thing = i % 2 ? Ball("Ball", at, Random::Range(0.2f, 0.6f)) : Box("Crate", at, {0.8f, 0.5f, 1.1f});
      if (!thing->GetComponent<Rigidbody>()) thing->AddComponent<Rigidbody>()->SetMass(Random::Range(0.5f, 3.0f));
      thing->GetComponent<Rigidbody>()->AddForce({Random::Range(-3.0f, 3.0f), 0, Random::Range(-3.0f, 3.0f)},
                                                 ForceMode::Impulse);
    }
    GameObject* anchor = Ball("Anchor", {30, 12, 30}, 0.2f);
    anchor->GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject* link = Ball("Link", {31, 12, 30}, 0.2f);
    auto* joint = link->AddComponent<ConeTwistJoint>();
    joint->connectedBody = anchor->GetComponent<Rigidbody>();
    joint->anchor = {-1, 0, 0};
    CharacterController* walker = Walker({30, 8, 30});
    walker->gameObject().AddComponent<Circler>()->controller = walker;

    Steps(steps);
    std::string bytes;
    ForEachObject(
        [&](GameObject& object) {
          Vector3 p = object.transform().position();
          Quaternion q = object.transform().rotation();
          float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
          bytes.append(reinterpret_cast<const char*>(values), sizeof(values));
        },
        true);
    return bytes;
  }
};

TEST_F(DeterminismTest, TheSameSceneAndSeedGiveTheSameWorldByteForByte) {
  std::string first = Run(7, 150);
  std::string second = Run(7, 150);
  ASSERT_EQ(first.size(), 44u * 7 * sizeof(float));
  EXPECT_TRUE(first == second);
  // The run did something a different seed changes.
  EXPECT_FALSE(first == Run(8, 150));
}

}  // namespace
}  // namespace engine::physics_test
