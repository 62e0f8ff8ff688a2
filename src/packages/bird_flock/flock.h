#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace bird_flock {

// A flock template's root: when it starts it spawns `birdCount` birds from the template
// `birdTemplate` (a Resources template path) as its children, spread over a ring around itself.
// Each bird's root carries a FlockFlight (added when the template lacks one).
class Flock : public engine::Component {
 public:
  int birdCount = 5;         // 0..200; what the flock spawns
  std::string birdTemplate;  // Resources template of one bird
  float radius = 6;          // metres around the flock's centre the birds circle at
  float height = 12;         // metres above the flock's position they fly at
  float speed = 5;           // metres per second along the circle

  // The birds spawned so far (0 before the flock starts).
  int spawnedCount() const { return spawned_; }

  // birdCount, birdTemplate, radius, height, speed, spawned.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;

 private:
  int spawned_ = 0;
};

// Flies its bird with the flock: around the flock's centre, each bird at its own angle, bobbing a
// little. Disabled (for instance when the bird is shot), it leaves the bird where it is.
class FlockFlight : public engine::Component {
 public:
  float angle = 0;  // radians around the flock's centre, advancing as it flies
  float phase = 0;  // the bird's own bobbing phase

  // angle, enabled.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Update() override;
};

}  // namespace bird_flock
