/*
 * Turns a height field into coloured ground meshes. BuildTerrainChunks finds the height range,
 * then for each chunk has one ChunkWriter add its cells to a fresh MeshBuilder, while
 * TerrainFaceColor picks each triangle's colour. Texture coordinates are written last, onto the
 * finished mesh. Points come from grid indices over the whole terrain, so neighbouring chunks meet
 * without gaps.
 */
#include "content/procedural/meshes/terrain_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "content/procedural/meshes/mesh_builder.h"
#include "content/procedural/world_palette.h"

namespace hunt::content {
namespace {

using engine::Vector3;
namespace palette = world_palette;

constexpr float kTerrainDegrees = 180.0f / 3.14159265f;

// An S-curve from 0 to 1: with 20..30, an x of 22.5 gives t = 0.25 and about 0.16. The two ends
// must differ, or it divides by zero.
float SmoothStep(float from, float to, float x) {
  float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// -1..1 from a cell and its triangle, so neighbouring faces differ a little.
float FaceHash(int i, int j, int triangle) {
  uint32_t h = static_cast<uint32_t>(i) * 0x8DA6B343u ^ static_cast<uint32_t>(j) * 0xD8163841u ^
               static_cast<uint32_t>(triangle) * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return static_cast<float>(h & 0xFFFFu) / 65535.0f * 2 - 1;
}

// Holds the data by reference, so the data must outlive it. low and range come already multiplied
// by size.y, to match the y that Point returns.
class ChunkWriter {
 public:
  ChunkWriter(const engine::TerrainData& data, float low, float range) : data_(data), low_(low), range_(range) {}

  Vector3 Point(int i, int j) const {
    return {data_.size.x * static_cast<float>(i) / static_cast<float>(data_.resolutionX - 1),
            data_.heights[static_cast<size_t>(j) * static_cast<size_t>(data_.resolutionX) + static_cast<size_t>(i)] *
                data_.size.y,
            data_.size.z * static_cast<float>(j) / static_cast<float>(data_.resolutionZ - 1)};
  }

  // Both triangles of cell (i, j), split along (i, j)-(i+1, j+1) as the collider splits it, each
  // counter-clockwise seen from above.
  void AddCell(MeshBuilder& builder, int i, int j) const {
    Vector3 p00 = Point(i, j), p10 = Point(i + 1, j), p11 = Point(i + 1, j + 1), p01 = Point(i, j + 1);
    AddFace(builder, p00, p10, p11, FaceHash(i, j, 0));
    AddFace(builder, p00, p11, p01, FaceHash(i, j, 1));
  }

 private:
  void AddFace(MeshBuilder& builder, Vector3 a, Vector3 b, Vector3 c, float variation) const {
    Vector3 across = b - a, along = c - a;
    // The face's upward normal's y: how level it is.
    Vector3 up{across.z * along.y - across.y * along.z, across.x * along.z - across.z * along.x,
               across.y * along.x - across.x * along.y};
    // The cosine of the slope: a face rising 1 over 1 along x has up (-1, 1, 0), so 0.707 and 45
    // degrees.
    float level = std::abs(up.y) / std::max(up.Magnitude(), 1e-12f);
    float slope = std::acos(std::clamp(level, 0.0f, 1.0f)) * kTerrainDegrees;
    // Flat ground has no range to divide by, so it counts as lowest.
    float height = range_ > 0 ? ((a.y + b.y + c.y) / 3 - low_) / range_ : 0;
    builder.AddTriangle(a, b, c, TerrainFaceColor(slope, height, variation));
  }

  const engine::TerrainData& data_;
  float low_;
  float range_;
};

}  // namespace

// Layers go on in order, each covering those before: 32 degrees is plain dirt, 37 is half dirt and
// half rock, and from 40 only rock is left, whatever the height.
engine::Color TerrainFaceColor(float slopeDegrees, float height, float variation) {
  engine::Color ground = Mix(palette::kGrass, palette::kDryGrass, SmoothStep(0.55f, 0.8f, height));
  ground = Mix(ground, palette::kDirt, SmoothStep(20, 30, slopeDegrees));
  // Rock from a little under the walker's 45° limit, so every face too steep to climb reads as rock.
  ground = Mix(ground, palette::kRock, SmoothStep(34, 40, slopeDegrees));
  return Shade(ground, 1 + 0.07f * std::clamp(variation, -1.0f, 1.0f));
}

std::vector<TerrainChunk> BuildTerrainChunks(const engine::TerrainData& data, int cellsPerChunk) {
  std::vector<TerrainChunk> chunks;
  // Must come first: the extremes of an empty height list can't be dereferenced, and with a chunk
  // size of 0 the loops below would never end.
  if (!data.Valid() || cellsPerChunk < 1) return chunks;
  auto [low, high] = std::minmax_element(data.heights.begin(), data.heights.end());
  ChunkWriter writer(data, *low * data.size.y, (*high - *low) * data.size.y);
  int cells_x = data.resolutionX - 1, cells_z = data.resolutionZ - 1;
  for (int cz = 0; cz * cellsPerChunk < cells_z; ++cz) {
    for (int cx = 0; cx * cellsPerChunk < cells_x; ++cx) {
      MeshBuilder builder(fmt::format("TerrainChunk_{}_{}", cx, cz));
      // The last chunk along a side may be smaller: 40 cells in chunks of 16 give 16, 16 and 8.
      int end_x = std::min(cells_x, (cx + 1) * cellsPerChunk), end_z = std::min(cells_z, (cz + 1) * cellsPerChunk);
      for (int j = cz * cellsPerChunk; j < end_z; ++j) {
        for (int i = cx * cellsPerChunk; i < end_x; ++i) writer.AddCell(builder, i, j);
      }
      auto mesh = builder.Finish();
      // AddTriangle takes no uv, so it is set here from the terrain-wide position, which lets the
      // texture run on across chunk borders.
      for (auto& vertex : mesh->vertices) {
        vertex.uv = {vertex.position.x / kTerrainTextureMetres, vertex.position.z / kTerrainTextureMetres};
      }
      chunks.push_back({cx, cz, std::move(mesh)});
    }
  }
  return chunks;
}

}  // namespace hunt::content
