#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Animation;
class Transform;
}  // namespace engine

namespace bird_flock {
class FlockFlight;
}

namespace hunt::content {

// Poses a flock bird's visible body (the object it sits on, under the falling body). In flight
// the body faces the way it flies and the wing beat (the body's "Fly" clip) starts at the bird's
// own point in the beat and speed, so a flock does not flap in step. Once the bird is shot (its
// flight stops) the wings splay and stay, the body tumbles while it falls and, once it has come
// to rest, lies on its side and stays still. Moves no physics: only its own object and the wings.
class BirdPose : public engine::Component {
 public:
  enum class Phase { Flying, Falling, Lying };

  engine::Ref<bird_flock::FlockFlight> flight;
  engine::Ref<engine::Animation> wings;  // the falling body's, with the "Fly" clip
  engine::Ref<engine::Transform> wingLeft;
  engine::Ref<engine::Transform> wingRight;
  // Metres from the falling body's centre down to where the lying bird's middle rests: the body
  // is a ball larger than the bird, so the bird lies below its centre.
  float restingDrop = 0;

  static constexpr float kRestingSpeed = 0.4f;    // metres per second: slower than this is at rest
  static constexpr float kRestingSeconds = 0.4f;  // that long at rest, it lies down

  Phase phase() const { return phase_; }

  // phase, heading (degrees about y).
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Fly(engine::Vector3 moved);
  void Fall(float dt, float speed);
  void Splay(float dt);
  void StartBeat();
  void Place();
  engine::Vector3 BodyPosition() const;

  Phase phase_ = Phase::Flying;
  bool beat_started_ = false;
  engine::Vector3 last_position_;
  float heading_ = 0;    // degrees about y
  float pitch_ = 0;      // tumble, degrees
  float roll_ = 0;       // tumble, degrees
  float still_for_ = 0;  // seconds below the resting speed
  float settle_ = 0;     // 0..1 into the lying pose
  float splay_ = 0;      // 0..1 into the splayed wings
  uint32_t seed_ = 0;    // the bird's own variation
};

}  // namespace hunt::content
