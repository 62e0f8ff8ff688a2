#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace hunt::content {

// Sits on a walker's visible body (a child of the walker) and swings its legs (and arms) at the
// hip by the walker's speed over the ground: still while it stands, a slow short swing at walking
// speed, fast and wide at running speed. A head nods while the walker stands. When the Animator's
// "Dead" bool turns on, the body lies down on its side and stays. Poses only its own object and
// the parts named here; the walker itself is never moved.
class Gait : public engine::Component {
 public:
  struct Limb {
    engine::Ref<engine::Transform> part;  // turned about its own x axis
    float phase = 0;                      // share of a stride it lags the stride's start (0..1)
    float reach = 1;                      // its swing against the stride's
  };
  // How the swing grows from walking to running (metres per second, degrees, metres per stride).
  struct Paces {
    float walkSpeed = 3.5f;
    float runSpeed = 10;
    float walkSwing = 22;
    float runSwing = 45;
    float walkStride = 1.8f;
    float runStride = 2.6f;
  };

  std::vector<Limb> limbs;
  Paces paces;
  engine::Ref<engine::Transform> head;     // nods while standing; may stay empty
  engine::Ref<engine::Animator> animator;  // read for "Dead"; may stay empty
  engine::Vector3 lyingPosition;           // the body's local position lying on its side
  float lyingRoll = 90;                    // degrees about the body's forward axis

  static constexpr float kStandingSpeed = 0.3f;  // slower than this it stands

  // Metres per second over the ground, smoothed.
  float speed() const { return speed_; }
  // Degrees the limbs swing forward and back now.
  float swing() const { return swing_; }
  // 0 standing up, 1 lying on its side.
  float lying() const { return lying_; }

  // speed, swing, lying.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  bool Dead() const;
  void PoseLimbs();
  void Nod(float dt);
  void LieDown(float dt);
  engine::Vector3 WalkerPosition() const;

  engine::Vector3 last_position_;
  engine::Vector3 upright_position_;
  float speed_ = 0;
  float swing_ = 0;
  float cycle_ = 0;  // strides so far, 0..1
  float nod_time_ = 0;
  float lying_ = 0;
};

}  // namespace hunt::content
