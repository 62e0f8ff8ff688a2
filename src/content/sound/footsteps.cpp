#include "content/sound/footsteps.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/procedural/world_sound_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "hunting/character_motor/ask_character_motor.h"

namespace hunt::content {
namespace {

// A move longer than this in one frame is a jump to a spawn point, not a walk.
constexpr float kLongestStride = 5;
// The variants in an order that does not sound like a scale.
constexpr int kVariantOrder[kFootstepVariants] = {0, 2, 1, 3};

float Horizontal(engine::Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

Footsteps& Footsteps::Attach(engine::GameObject& walker, Placement placement, float volume) {
  auto& source = AddWorldSource(walker, placement, 2, 60);
  source.SetVolume(volume);
  auto* steps = walker.AddComponent<Footsteps>();
  steps->clips = WorldClipVariants("FootstepGrass", kFootstepVariants);
  steps->source_ = engine::Ref<engine::AudioSource>(&source);
  return *steps;
}

void Footsteps::Start() {
  motor_ = engine::Ref<ASKCharacterMotor>(GetComponent<ASKCharacterMotor>());
  if (!source_) source_ = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
  last_position_ = transform().position();
  // The first step lands half a stride after setting off.
  travelled_ = strideLength / 2;
}

float Footsteps::GroundSpeed(float dt) {
  engine::Vector3 now = transform().position();
  float moved = Horizontal(now - last_position_);
  last_position_ = now;
  if (auto* motor = motor_.Get()) return motor->IsGrounded() ? Horizontal(motor->movement.velocity) : 0.0f;
  if (!(moved < kLongestStride)) return 0;
  return moved / dt;
}

void Footsteps::Update() {
  float dt = engine::Time::deltaTime();
  if (!(dt > 0) || !(strideLength > 0)) return;
  float speed = GroundSpeed(dt);
  if (!(speed >= slowestStep) || !std::isfinite(speed)) {
    travelled_ = strideLength / 2;
    return;
  }
  travelled_ += std::min(speed, fastestCadence * strideLength) * dt;
  if (travelled_ < strideLength) return;
  // However far a long frame carried it, one step is heard.
  travelled_ = std::fmod(travelled_, strideLength);
  auto* source = source_.Get();
  if (!source || clips.empty()) return;
  const auto& clip = clips[static_cast<size_t>(kVariantOrder[steps_ % kFootstepVariants]) % clips.size()];
  ++steps_;
  source->PlayOneShot(clip);
}

void Footsteps::Report(nlohmann::ordered_json& fields) const {
  fields["strideLength"] = strideLength;
  fields["fastestCadence"] = fastestCadence;
  fields["steps"] = steps_;
}

}  // namespace hunt::content
