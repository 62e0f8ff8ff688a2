/*
 * Spawns a ring of birds under a flock and keeps them circling. Start gives each bird an angle and
 * a bobbing phase; after that each FlockFlight looks up the Flock on its parent object every
 * update and reads radius, height and speed from it, so a change to those fields takes effect at
 * once.
 */
#include "packages/bird_flock/flock.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"

namespace bird_flock {
namespace {

constexpr int kMostBirds = 200;
constexpr float kTwoPi = 6.2831853f;
constexpr float kBob = 0.6f;  // metres up and down

}  // namespace

void Flock::Start() {
  // A count of -3 becomes 0 and spawns nothing, and 500 becomes 200. `birdCount` itself keeps the
  // value it was set to, and Report shows that one.
  int count = std::clamp(birdCount, 0, kMostBirds);
  if (count != birdCount) {
    engine::Debug::LogWarning(
        fmt::format("Flock on {}: a bird count of {} is kept to {}", gameObject().Path(), birdCount, count));
  }
  for (int i = 0; i < count; ++i) {
    engine::GameObject* bird = engine::Resources::Instantiate(birdTemplate, &transform());
    if (!bird) return;  // logged by Resources
    bird->name = fmt::format("{}{}", bird->name, i + 1);
    auto* flight = bird->GetComponent<FlockFlight>();
    if (!flight) flight = bird->AddComponent<FlockFlight>();
    // Even spacing: with 5 birds the step is about 1.257 radians, so the third bird (i = 2) starts
    // at about 2.513.
    flight->angle = kTwoPi * static_cast<float>(i) / static_cast<float>(count);
    // A different phase for each bird keeps neighbours from bobbing in step: 0, 1.7, 3.4 and so
    // on. FlockFlight::Update wraps it to one turn.
    flight->phase = static_cast<float>(i) * 1.7f;
    ++spawned_;
  }
  // Placed at once, so a bird is where the flock flies from its first frame.
  for (int i = 0; i < transform().childCount(); ++i) {
    // This walks the children, not just the birds spawned above, so a child that already carried a
    // FlockFlight is placed too, at its own angle.
    engine::Transform* child = transform().GetChild(i);
    if (auto* flight = child->gameObject().GetComponent<FlockFlight>()) {
      child->localPosition = {radius * std::cos(flight->angle), height, radius * std::sin(flight->angle)};
    }
  }
}

void Flock::Report(nlohmann::ordered_json& fields) const {
  fields["birdCount"] = birdCount;
  fields["birdTemplate"] = birdTemplate;
  fields["radius"] = radius;
  fields["height"] = height;
  fields["speed"] = speed;
  fields["spawned"] = spawned_;
}

void FlockFlight::Update() {
  engine::Transform* parent = transform().parent();
  const Flock* flock = parent ? parent->gameObject().GetComponent<Flock>() : nullptr;
  // The radius test also protects the division below.
  if (!flock || flock->radius <= 0) return;
  float dt = engine::Time::deltaTime();
  // Speed along the circle divided by the radius gives radians per second: 5 / 6 is about 0.833, a
  // lap of roughly 7.5 seconds. Wrapping keeps the angle small, so float steps stay fine over a
  // long run.
  angle = std::fmod(angle + flock->speed / flock->radius * dt, kTwoPi);
  phase = std::fmod(phase + dt * 2, kTwoPi);
  transform().localPosition = {flock->radius * std::cos(angle), flock->height + kBob * std::sin(phase),
                               flock->radius * std::sin(angle)};
}

void FlockFlight::Report(nlohmann::ordered_json& fields) const {
  fields["angle"] = angle;
  fields["enabled"] = enabled();
}

}  // namespace bird_flock
