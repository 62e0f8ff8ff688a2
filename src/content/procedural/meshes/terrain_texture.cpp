#include "content/procedural/meshes/terrain_texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hunt::content {
namespace {

uint32_t Hash(uint32_t x, uint32_t y, uint32_t salt) {
  uint32_t h = x * 0x27D4EB2Du ^ y * 0x165667B1u ^ salt * 0x9E3779B9u;
  h ^= h >> 15;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  return h;
}

float Unit(uint32_t h) { return static_cast<float>(h & 0xFFFFu) / 65535.0f; }

// Smooth noise on a lattice of `cells` per side that wraps, so the texture's edges meet.
float WrappingNoise(int x, int y, int cells, uint32_t salt) {
  float step = static_cast<float>(kTerrainTextureSize) / static_cast<float>(cells);
  float fx = static_cast<float>(x) / step, fy = static_cast<float>(y) / step;
  int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  float u = fx - static_cast<float>(x0), v = fy - static_cast<float>(y0);
  u = u * u * (3 - 2 * u);
  v = v * v * (3 - 2 * v);
  auto at = [&](int i, int j) {
    return Unit(Hash(static_cast<uint32_t>(i % cells), static_cast<uint32_t>(j % cells), salt));
  };
  float bottom = at(x0, y0) + u * (at(x0 + 1, y0) - at(x0, y0));
  float top = at(x0, y0 + 1) + u * (at(x0 + 1, y0 + 1) - at(x0, y0 + 1));
  return bottom + v * (top - bottom);
}

}  // namespace

std::shared_ptr<engine::Texture2D> MakeTerrainDetailTexture() {
  auto texture = std::make_shared<engine::Texture2D>();
  texture->name = "TerrainDetail";
  texture->width = kTerrainTextureSize;
  texture->height = kTerrainTextureSize;
  texture->rgba.resize(static_cast<size_t>(kTerrainTextureSize) * kTerrainTextureSize * 4);
  for (int y = 0; y < kTerrainTextureSize; ++y) {
    for (int x = 0; x < kTerrainTextureSize; ++x) {
      float blotches = WrappingNoise(x, y, 8, 1) * 0.6f + WrappingNoise(x, y, 32, 2) * 0.4f;
      float speckle = Unit(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 3));
      float value = 0.84f + 0.12f * blotches;
      if (speckle > 0.93f) value += 0.08f;  // a pale grain or pebble
      if (speckle < 0.07f) value -= 0.12f;  // a dark seed or shadow
      float shade = std::clamp(value, 0.0f, 1.0f);
      uint8_t* pixel = &texture->rgba[(static_cast<size_t>(y) * kTerrainTextureSize + static_cast<size_t>(x)) * 4];
      pixel[0] = static_cast<uint8_t>(std::lround(shade * 255));
      pixel[1] = static_cast<uint8_t>(std::lround(shade * 255));
      // A touch warm, so the ground's colours are not cooled by it.
      pixel[2] = static_cast<uint8_t>(std::lround(shade * 0.96f * 255));
      pixel[3] = 255;
    }
  }
  return texture;
}

std::shared_ptr<const engine::Texture2D> TerrainDetailTexture() {
  // Never changed after it is made, so one texture serves every run.
  static const std::shared_ptr<const engine::Texture2D> texture = MakeTerrainDetailTexture();
  return texture;
}

}  // namespace hunt::content
