/*
 * Builds small physics scenes around one trigger box and checks which trigger callbacks arrive, on
 * which side and in what order. A TriggerLog on the objects being watched appends a line per
 * callback to the fixture's log_, so both parties of an overlap write into one shared sequence. A
 * test places the objects, advances the simulation with Steps and then compares log_, directly or
 * through Folded.
 */
#include <string>
#include <vector>

#include "engine/physics/physics_fixture.h"

namespace engine::physics_test {
namespace {

// Writes each trigger callback as "enter Other", "stay Other", "exit Other".
class TriggerLog final : public Component, public TriggerStayReceiver {
 public:
  // Points at the fixture's log_. Write dereferences it unchecked, so it has to be set before the
  // first step that can report an overlap.
  std::vector<std::string>* log = nullptr;

  void OnTriggerEnter(Collider& other) override { Write("enter", other); }
  void OnTriggerStay(Collider& other) override { Write("stay", other); }
  void OnTriggerExit(Collider& other) override { Write("exit", other); }

 private:
  void Write(const char* what, Collider& other) {
    log->push_back(gameObject().name + ": " + what + " " + other.gameObject().name);
  }
};

class TriggersTest : public PhysicsFixture {
 protected:
  GameObject* Zone(Vector3 position) {
    GameObject* zone = Box("Zone", position, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<TriggerLog>()->log = &log_;
    return zone;
  }

  // A ball drifting along +z at 5 m/s without gravity.
  GameObject* Drifter(Vector3 position) {
    GameObject* ball = Ball("Ball", position);
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 5});
    ball->AddComponent<TriggerLog>()->log = &log_;
    return ball;
  }

  // The log with the runs of identical lines folded into "line ×n".
  std::vector<std::string> Folded() const {
    // run counts the repeats of the current line, and the entry is written at the last line of its
    // run: a, a, b gives "a x2" and "b". Since only neighbours are compared, a, b, a stays three
    // entries.
    std::vector<std::string> folded;
    int run = 0;
    for (size_t i = 0; i < log_.size(); ++i) {
      ++run;
      if (i + 1 < log_.size() && log_[i + 1] == log_[i]) continue;
      folded.push_back(run > 1 ? log_[i] + " x" + std::to_string(run) : log_[i]);
      run = 0;
    }
    return folded;
  }

  std::vector<std::string> log_;
};

TEST_F(TriggersTest, ABodyPassingThroughReportsEnterStayAndExitToBothSides) {
  Zone({0, 0, 0});
  Drifter({0, 0, -3});
  Steps(60);  // 1.2 s: in from z = -1 (0.4 s) to z = 1 (0.8 s)

  ASSERT_GE(log_.size(), 4u);
  EXPECT_EQ(log_[0], "Zone: enter Ball");
  EXPECT_EQ(log_[1], "Ball: enter Zone");
  EXPECT_EQ(log_[log_.size() - 2], "Zone: exit Ball");
  EXPECT_EQ(log_.back(), "Ball: exit Zone");
  auto folded = Folded();
  // Stays alternate between the two sides every step, so they do not fold: count them.
  int stays = 0;
  for (auto& line : log_) stays += line.find(": stay ") != std::string::npos;
  EXPECT_EQ(static_cast<size_t>(stays) + 4, log_.size());
  // A step is 0.02 s (1.2 s / 60), so 0.4 s inside is 20 steps with one stay per side.
  EXPECT_NEAR(stays / 2, 20, 2);  // about 0.4 s inside
  // The ball went straight through: a trigger does not push.
  EXPECT_NEAR(GameObject::Find("Ball")->transform().position().x, 0, 1e-5);
}

TEST_F(TriggersTest, StaticCollidersInATriggerReportNothing) {
  Zone({0, 0, 0});
  Box("Crate", {0, 0, 0.2f}, {0.5f, 0.5f, 0.5f})->AddComponent<TriggerLog>()->log = &log_;
  Steps(5);
  EXPECT_TRUE(log_.empty());
}

TEST_F(TriggersTest, AControllerWalkingInIsReported) {
  Floor();
  Zone({0, 0.5f, 2});
  CharacterController* walker = Walker({0, 0, 0});
  walker->gameObject().AddComponent<TriggerLog>()->log = &log_;
  for (int i = 0; i < 20; ++i) {
    // Twenty moves of 0.1 bring the walker from z = 0 to z = 2, the zone's centre.
    walker->Move({0, -0.1f, 0.1f});
    Steps(1);
  }
  ASSERT_FALSE(log_.empty());
  EXPECT_EQ(log_[0], "Zone: enter Walker");
  EXPECT_EQ(log_[1], "Walker: enter Zone");
}

TEST_F(TriggersTest, DisablingTheTriggerEndsTheOverlap) {
  GameObject* zone = Zone({0, 0, 0});
  GameObject* ball = Drifter({0, 0, 0});
  // At rest in the zone's centre the ball does not leave by itself, so the exit has to come from
  // the disabled collider. Step one enters, step two stays, step three exits and step four adds
  // nothing.
  ball->GetComponent<Rigidbody>()->SetVelocity({});
  Steps(2);
  zone->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(2);
  EXPECT_EQ(Folded(), (std::vector<std::string>{"Zone: enter Ball", "Ball: enter Zone", "Zone: stay Ball",
                                                "Ball: stay Zone", "Zone: exit Ball", "Ball: exit Zone"}));
}

TEST_F(TriggersTest, LayersThatIgnoreEachOtherNeverMeet) {
  Physics::IgnoreLayerCollision(8, 9);
  GameObject* zone = Zone({0, 0, 0});
  zone->layer = 8;
  GameObject* ball = Drifter({0, 0, 0});
  ball->layer = 9;
  Steps(3);
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));

  // The ball has drifted 0.3 m in three steps and is still inside, so lifting the rule makes the
  // next step report an enter to both sides: two lines.
  Physics::IgnoreLayerCollision(8, 9, false);
  Steps(1);
  EXPECT_EQ(log_.size(), 2u);
}

}  // namespace
}  // namespace engine::physics_test
