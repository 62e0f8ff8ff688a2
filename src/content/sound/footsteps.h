#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/sound/world_audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace hunt {
class ASKCharacterMotor;
}  // namespace hunt

namespace hunt::content {

// Steps on grass for whatever walks: one step each `strideLength` metres covered on the ground,
// so the cadence follows the speed (a sprint steps faster), up to `fastestCadence` steps a second
// (beyond it the strides lengthen instead). Nothing while standing (slower than `slowestStep`) or
// in the air. The speed is the character motor's ground speed where the object
// has one (the hunter), else how far the object moved since the last frame (the animals).
class Footsteps : public engine::Component {
 public:
  // Adds the steps and their source to `walker`: plain for the hunter, who hears his own feet,
  // positional for the animals.
  static Footsteps& Attach(engine::GameObject& walker, Placement placement, float volume);

  float strideLength = 1.5f;    // metres
  float slowestStep = 0.5f;     // metres a second
  float fastestCadence = 4.5f;  // steps a second
  std::vector<std::shared_ptr<engine::AudioClip>> clips;

  // Steps heard since the object woke.
  int steps() const { return steps_; }

  // strideLength, fastestCadence, steps.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;
  void Update() override;

 private:
  float GroundSpeed(float dt);
  engine::Ref<engine::AudioSource> source_;
  engine::Ref<ASKCharacterMotor> motor_;
  engine::Vector3 last_position_;
  float travelled_ = 0;
  int steps_ = 0;
};

}  // namespace hunt::content
