#pragma once

#include <cmath>
#include <string>

#include "engine/core/core_test_fixture.h"
#include "engine/core/game_object.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/navigation/navmesh_geometry.h"
#include "engine/navigation/navmesh_source_mesh.h"
#include "engine/navigation/navmesh_surface.h"

namespace engine::test_nav {

// A 20 m square floor around the origin with a 4 × 3 × 8 m block in its middle (on x, y, z),
// placed through the block object's transform.
inline constexpr float kHalfFloor = 10;
inline constexpr Vector3 kBlockCenter{0, 1.5f, 0};
inline constexpr Vector3 kBlockSize{4, 3, 8};

// Gentle hills for the terrain tests: up to 6 m, slopes under 30°.
inline float HillHeight(float x, float z) { return 3.0f + 3.0f * std::sin(x * 0.15f) * std::cos(z * 0.12f); }

// Inside the block's footprint (grown by `margin`)?
inline bool InBlock(Vector3 p, float margin = 0) {
  return std::abs(p.x - kBlockCenter.x) < kBlockSize.x / 2 + margin &&
         std::abs(p.z - kBlockCenter.z) < kBlockSize.z / 2 + margin;
}

class NavFixture : public testing_core::CoreFixture {
 protected:
  GameObject* AddSource(std::string name, NavMeshGeometry local, Vector3 position = {}) {
    GameObject* object = GameObject::Create(std::move(name));
    object->transform().localPosition = position;
    object->AddComponent<NavMeshSourceMesh>()->SetMesh(std::move(local));
    return object;
  }

  NavMeshSurface* AddSurface() {
    surface_ = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    return surface_;
  }

  // The floor and the block, and the surface that bakes them.
  void BuildFloorWithBlock() {
    NavMeshGeometry floor;
    floor.AddQuad({-kHalfFloor, 0, -kHalfFloor}, {-kHalfFloor, 0, kHalfFloor}, {kHalfFloor, 0, kHalfFloor},
                  {kHalfFloor, 0, -kHalfFloor});
    AddSource("Floor", floor);
    NavMeshGeometry block;
    block.AddBox({}, kBlockSize);
    AddSource("Block", block, kBlockCenter);
    AddSurface();
  }

  // A 60 m square of hills (1 m cells) from (-30, -30).
  void BuildHills() {
    NavMeshGeometry hills;
    hills.AddHeightField({-30, 0, -30}, 60, 60, 1.0f, HillHeight);
    AddSource("Terrain", hills);
    AddSurface();
  }

  NavMeshAgent* AddAgent(Vector3 position) {
    GameObject* object = GameObject::Create("Deer");
    object->transform().localPosition = position;
    return object->AddComponent<NavMeshAgent>();
  }

  NavMeshSurface* surface_ = nullptr;
};

}  // namespace engine::test_nav
