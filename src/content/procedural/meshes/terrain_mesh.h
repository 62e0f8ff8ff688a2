#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/mesh.h"

namespace hunt::content {

// Cells per side of one terrain chunk: small enough that culling drops what lies behind the
// camera, large enough that a 128-cell terrain is 64 draws.
inline constexpr int kTerrainChunkCells = 16;
// Metres of ground one repeat of the detail texture covers (uv = x, z in metres / this).
inline constexpr float kTerrainTextureMetres = 4;

// One square piece of the ground: chunk (chunkX, chunkZ) holds cells from chunkX × cellsPerChunk
// along x and chunkZ × cellsPerChunk along z.
struct TerrainChunk {
  int chunkX = 0;
  int chunkZ = 0;
  std::shared_ptr<engine::Mesh> mesh;
};

// The ground drawn over `data`, in the terrain object's space (its low corner at the origin, as
// the collider reads it), cut into chunks of up to `cellsPerChunk` cells a side, row by row along
// z. Each cell is split along the same diagonal as the collider's height field, so what is drawn
// is what feet, birds and targets stand on. Faces are flat-shaded and coloured by slope and height
// (TerrainFaceColor); uvs are the point's x and z over kTerrainTextureMetres, so the detail texture
// repeats across the ground. Empty for invalid data.
std::vector<TerrainChunk> BuildTerrainChunks(const engine::TerrainData& data, int cellsPerChunk = kTerrainChunkCells);

// A ground face's colour: grass on flat low ground, dry grass high up, dirt on mid slopes, rock
// on faces too steep to walk. `slopeDegrees` from level, `height` the face's share (0..1) of the
// terrain's height range, `variation` in -1..1 brightens or darkens it a little.
engine::Color TerrainFaceColor(float slopeDegrees, float height, float variation);

}  // namespace hunt::content
