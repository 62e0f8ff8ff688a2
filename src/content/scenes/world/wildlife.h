#pragma once

// What lives on a world's terrain: the director with its wander points, the protected deer and
// the patrolling enemy (members as listed in world_builder.h).

#include "content/scenes/game_play/content_reader.h"
#include "engine/core/game_object.h"

namespace engine {
class TerrainCollider;
}

namespace hunt {
class TheGameManager;
}

namespace hunt::content {

// "TheGameManager" with its "AI_Positions" ("Waypoint1"... from "Waypoints") and the deer
// "Deer1"... from "Deer", under `parent`. The director's interface references are left empty.
TheGameManager* BuildWildlife(const engine::TerrainCollider& terrain, const ContentReader& world,
                              engine::Transform* parent);

// "Enemy" from the enemy's data: its start on the ground, its patrol square and speed.
void BuildEnemy(const engine::TerrainCollider& terrain, const ContentReader& data, engine::Transform* parent);

}  // namespace hunt::content
