#pragma once

// The hunting ground a scene stands on, built from designer data: the gameplay levels and the
// world test scene share it. World data members:
//   "Terrain"         the terrain recipe: "Seed", "Resolution" (2..513), "Size" ([x, y, z], each
//                     1..2000 m), "HillScale" (1..1000 m), "RidgeX" (0..1), "RidgeWidth" (0.001..1)
//   "OriginOnGround"  true: the terrain is lowered or raised so its ground at the origin is at
//                     height 0 (level data placed around y 0 then sits on it); default false
//   "Trees", "Rocks"  how many to scatter over the terrain from its seed (capped at 500)
//   "Clearing"        no tree or rock within this many metres of the origin (0..1000), so the
//                     level's play area stays open; default 0
//   "Platform"        a moving platform: "PointA", "PointB" (world points), "Speed" (0..50),
//                     "WaitTime" (0..60), "Size" (each 0.1..50)
//   "Waypoints"       [[x, z]...] the director's AI_Positions, on the ground (at most 100)
//   "Deer"            [[x, z]...] protected animals wandering between the waypoints (at most 50)
//   "Enemy"           the patrolling enemy: "Start" [x, z], "PatolDistance" (1 to 0.45 of the
//                     terrain's smaller side), "Speed" (0..50)
// Points [x, z] are metres from the origin and must lie on the terrain. A bad element is logged
// and left out; the rest of the world is built.
//
// Objects, under `parent`: "Terrain" (drawn by its "Chunk_i_j" children), "Tree1"..., "Rock1"...
// (each drawn by a "Look" child), "Vegetation" (grass and bushes, drawn only), "MovingPlatform",
// "Navigation" (the navmesh, baked when the scene starts), "AI_Positions" ("Waypoint1"...; the
// scene's one director is told of it),
// "Deer1"... (each with a body bullets strike and hit points) and "Enemy". Trees and rocks are on
// the scenery layer (hunt_layers.h). Building a world also sets the scene's light (world_looks.h).

#include "content/scenes/game_play/content_reader.h"
#include "engine/core/game_object.h"

namespace engine {
class TerrainCollider;
}

namespace hunt {
class MovingPlatform;
}  // namespace hunt

namespace hunt::content {

struct BuiltWorld {
  engine::TerrainCollider* terrain = nullptr;  // null when the terrain could not be made; nothing else is built then
  MovingPlatform* platform = nullptr;          // null without a platform
  engine::Transform* ai_positions = nullptr;   // the wander points, for the scene's director
};

BuiltWorld BuildWorld(const ContentReader& data, engine::Transform* parent);

// The world point on the ground under (x, z), raised by `lift`.
engine::Vector3 OnGround(const engine::TerrainCollider& terrain, float x, float z, float lift = 0);

// Whether world (x, z) lies on the terrain.
bool OnTerrain(const engine::TerrainCollider& terrain, float x, float z);

}  // namespace hunt::content
