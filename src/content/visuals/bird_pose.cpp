#include "content/visuals/bird_pose.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "packages/bird_flock/flock.h"

namespace hunt::content {
namespace {

constexpr float kBirdPoseDegrees = 57.2957795f;
constexpr float kTumbleRate = 420;  // degrees per second head over tail
constexpr float kSplaySeconds = 0.25f;
constexpr float kSplayDegrees = 50;  // wing tips raised, limp
constexpr float kSettleSeconds = 0.3f;
constexpr float kLyingRoll = 75;

// FNV-1a: the same bird varies the same way every run.
uint32_t Hash(std::string_view text, uint32_t hash = 2166136261u) {
  for (char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return hash;
}

// 0..1 from `seed` and `salt`, well stirred (murmur3's finaliser).
float Unit(uint32_t seed, int salt) {
  uint32_t h = seed ^ (static_cast<uint32_t>(salt) * 0x9E3779B9u);
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

constexpr float kGoldenShare = 0.618034f;

// The nearest angle to `from` that shows as `to`.
float NearestTurn(float from, float to) { return to + 360 * std::round((from - to) / 360); }

}  // namespace

// The falling body's place: this object is lowered under it once the bird lies.
engine::Vector3 BirdPose::BodyPosition() const {
  const engine::Transform* body = transform().parent();
  return body ? body->position() : transform().position();
}

void BirdPose::Start() { last_position_ = BodyPosition(); }

void BirdPose::LateUpdate() {
  float dt = engine::Time::deltaTime();
  if (dt <= 0) return;
  engine::Vector3 position = BodyPosition();
  engine::Vector3 moved = position - last_position_;
  last_position_ = position;
  const bird_flock::FlockFlight* flying = flight.Get();
  if (phase_ == Phase::Flying && (!flying || !flying->enabled())) phase_ = Phase::Falling;
  switch (phase_) {
    case Phase::Flying:
      Fly(moved);
      break;
    case Phase::Falling:
      Splay(dt);
      Fall(dt, moved.Magnitude() / dt);
      break;
    case Phase::Lying:
      Place();
      break;
  }
}

void BirdPose::StartBeat() {
  if (beat_started_) return;
  engine::Animation* player = wings.Get();
  engine::AnimationState* beat = player ? player->State("Fly") : nullptr;
  // The Animation starts its clip in its own Start; it is phased once it plays.
  if (!beat || !beat->enabled()) return;
  // Each bird of a flock starts its beat a golden share of a beat after the one before it, so
  // neighbours never flap together; its name and its flock's tag vary its pace.
  const engine::Transform* root = flight ? &flight->transform() : nullptr;
  seed_ = Hash(root ? root->gameObject().name : gameObject().name);
  if (root && root->parent()) seed_ = Hash(root->parent()->gameObject().tag, seed_);
  float place = root ? static_cast<float>(root->GetSiblingIndex()) * kGoldenShare : Unit(seed_, 1);
  beat->SetTime((place - std::floor(place)) * beat->length());
  beat->speed = 0.85f + 0.3f * Unit(seed_, 2);
  beat_started_ = true;
}

void BirdPose::Fly(engine::Vector3 moved) {
  StartBeat();
  // A bird circling in place keeps the heading it had.
  if (moved.x * moved.x + moved.z * moved.z > 1e-8f) heading_ = std::atan2(moved.x, moved.z) * kBirdPoseDegrees;
  transform().SetRotation(engine::Quaternion::Euler(0, heading_, 0));
}

void BirdPose::Splay(float dt) {
  if (splay_ >= 1) return;
  splay_ = std::min(1.0f, splay_ + dt / kSplaySeconds);
  // The beat stopped wherever it was; the wings go limp from there.
  float angle = kSplayDegrees * splay_;
  if (engine::Transform* left = wingLeft.Get()) left->localRotation = engine::Quaternion::Euler(0, 0, -angle);
  if (engine::Transform* right = wingRight.Get()) right->localRotation = engine::Quaternion::Euler(0, 0, angle);
}

void BirdPose::Fall(float dt, float speed) {
  still_for_ = speed < kRestingSpeed ? still_for_ + dt : 0;
  if (still_for_ < kRestingSeconds) {
    // Each bird tumbles its own way.
    float lean = Unit(seed_ ^ Hash(gameObject().Path()), 3) - 0.5f;
    pitch_ = std::fmod(pitch_ + kTumbleRate * dt, 360.0f);
    roll_ = std::fmod(roll_ + kTumbleRate * lean * dt, 360.0f);
  } else {
    settle_ = std::min(1.0f, settle_ + dt / kSettleSeconds);
    float pitch_to = NearestTurn(pitch_, 0), roll_to = NearestTurn(roll_, kLyingRoll);
    pitch_ += (pitch_to - pitch_) * settle_;
    roll_ += (roll_to - roll_) * settle_;
    if (settle_ >= 1) {
      pitch_ = pitch_to;
      roll_ = roll_to;
      phase_ = Phase::Lying;
    }
  }
  Place();
}

// Held in the world, whatever the body under it does, and lowered onto the ground as it settles.
void BirdPose::Place() {
  transform().SetRotation(engine::Quaternion::Euler(pitch_, heading_, roll_));
  transform().SetPosition(BodyPosition() + engine::Vector3{0, -restingDrop * settle_, 0});
}

void BirdPose::Report(nlohmann::ordered_json& fields) const {
  static constexpr const char* kPhaseNames[] = {"Flying", "Falling", "Lying"};
  fields["phase"] = kPhaseNames[static_cast<int>(phase_)];
  fields["heading"] = heading_;
}

}  // namespace hunt::content
