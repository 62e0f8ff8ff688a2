#pragma once

// What a hunting ground looks like: meshes on the objects world_builder.h makes, and the scene's
// light. Only drawing data: no collider, no behaviour, so a headless run plays the same with or
// without it. Every look is chosen from a seed, so a world looks the same in every run.

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class TerrainCollider;
}

namespace hunt::content {

// The drawn ground: "Chunk_i_j" children of the terrain's object, each a piece of the collider's
// surface with the detail texture.
void DressTerrain(const engine::TerrainCollider& terrain);

// A "Look" child standing on the ground under a tree object (whose trunk collider is centred
// `above` metres over the ground), or around a rock of collider `radius`. Its variant, size and
// turn come from `seed`; the collider's object keeps its own transform.
void DressTree(engine::GameObject& tree, float above, uint32_t seed);
void DressRock(engine::GameObject& rock, float radius, uint32_t seed);

// Planks on a moving platform, filling its box collider of `size`.
void DressPlatform(engine::GameObject& platform, engine::Vector3 size);

// `count` grass tufts and bushes under a "Vegetation" child of `parent`, scattered over the
// terrain from `seed`, clear of the terrain's rim, of steep ground and of the `clearing` around
// its centre. Vegetation only: the quality level's density thins them.
void PlantUndergrowth(const engine::TerrainCollider& terrain, engine::Transform* parent, int count, float clearing,
                      uint32_t seed);

// The scene's light and air for a hunting ground: a warm afternoon sun from high up behind the
// hunter's left as a level starts (hunters face +z), a blue-grey sky and fog fading the far
// ground of a few-hundred-metre terrain.
void LightTheWorld();

}  // namespace hunt::content
