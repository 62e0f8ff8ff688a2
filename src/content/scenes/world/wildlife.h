#pragma once

// What lives on a world's terrain: the director's wander points, the protected deer and
// the patrolling enemy (members as listed in world_builder.h).

#include "content/scenes/game_play/content_reader.h"
#include "engine/core/game_object.h"

namespace engine {
class TerrainCollider;
}

namespace hunt::content {

// "AI_Positions" ("Waypoint1"... from "Waypoints", the director's wander points for this ground)
// and the deer "Deer1"... from "Deer", under `parent`. Returns the AI_Positions transform.
engine::Transform* BuildWildlife(const engine::TerrainCollider& terrain, const ContentReader& world,
                                 engine::Transform* parent);

// "Enemy" from the enemy's data: its start on the ground, its patrol square and speed.
void BuildEnemy(const engine::TerrainCollider& terrain, const ContentReader& data, engine::Transform* parent);

}  // namespace hunt::content
