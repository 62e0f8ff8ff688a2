#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/terrain_collider.h"

namespace engine::physics_test {

// Components made inside enter the world when it ends, with the fields set as a scene builder
// would leave them.
class BuildScope {
 public:
  BuildScope() { World::Get().BeginBuild(); }
  ~BuildScope() { World::Get().EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

// A fresh world on a virtual clock whose frames are one physics step (0.02 s) long, with the
// error log captured.
class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.02;

  void SetUp() override {
    World::Get().Reset();
    World::Get().SetClock(&clock_);
    listener_ = Debug::AddListener([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors_.emplace_back(text);
    });
    World::Get().Step();  // the first frame has no delta
  }

  void TearDown() override {
    World::Get().Reset();
    World::Get().SetClock(nullptr);
    Debug::RemoveListener(listener_);
  }

  // Frames of one physics step each.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) {
      clock_.Advance(kStep);
      World::Get().Step();
    }
  }

  static GameObject* Box(std::string name, Vector3 position, Vector3 size) {
    BuildScope build;
    auto* object = GameObject::Create(std::move(name));
    object->transform().localPosition = position;
    object->AddComponent<BoxCollider>()->size = size;
    return object;
  }

  static GameObject* Floor(float top = 0) { return Box("Floor", {0, top - 0.5f, 0}, {40, 1, 40}); }

  static GameObject* Ball(std::string name, Vector3 position, float radius = 0.5f) {
    BuildScope build;
    auto* object = GameObject::Create(std::move(name));
    object->transform().localPosition = position;
    object->AddComponent<SphereCollider>()->radius = radius;
    object->AddComponent<Rigidbody>();
    return object;
  }

  // A controller 2 high with radius 0.5 standing with its feet at `feet`.
  static CharacterController* Walker(Vector3 feet) {
    BuildScope build;
    auto* object = GameObject::Create("Walker");
    object->transform().localPosition = feet;
    auto* controller = object->AddComponent<CharacterController>();
    controller->center = {0, 1, 0};
    return controller;
  }

  // A terrain of `samples`² samples over `extent`², heights from `height(x, z)` in metres.
  template <class Height>
  static TerrainCollider* Terrain(int samples, float extent, float max_height, Height height) {
    auto data = std::make_shared<TerrainData>();
    data->resolutionX = data->resolutionZ = samples;
    data->size = {extent, max_height, extent};
    for (int j = 0; j < samples; ++j) {
      for (int i = 0; i < samples; ++i) {
        float x = extent * static_cast<float>(i) / static_cast<float>(samples - 1);
        float z = extent * static_cast<float>(j) / static_cast<float>(samples - 1);
        data->heights.push_back(height(x, z) / max_height);
      }
    }
    BuildScope build;
    auto* object = GameObject::Create("Terrain");
    auto* terrain = object->AddComponent<TerrainCollider>();
    terrain->terrainData = data;
    return terrain;
  }

  bool LoggedError(std::string_view containing) const {
    for (auto& line : errors_) {
      if (line.find(containing) != std::string::npos) return true;
    }
    return false;
  }

  VirtualClock clock_;
  std::vector<std::string> errors_;

 private:
  int listener_ = 0;
};

}  // namespace engine::physics_test
