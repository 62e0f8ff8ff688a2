#include "engine/render/vegetation_thinning.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/bit_mix.h"

namespace engine::render {
namespace {

constexpr float kCellsPerMetre = 4;

uint64_t Cell(float v) {
  float scaled = std::floor(v * kCellsPerMetre);
  // A NaN or far-off position still hashes to something; distance culling drops it anyway.
  return static_cast<uint64_t>(static_cast<int64_t>(std::isfinite(scaled) ? std::clamp(scaled, -1e15f, 1e15f) : 0.0f));
}

}  // namespace

bool KeepsVegetation(Vector3 position, float density) {
  if (!(density < 1)) return true;
  if (!(density > 0)) return false;
  uint64_t h = MixBits(Cell(position.x));
  h = MixBits(h ^ Cell(position.y));
  h = MixBits(h ^ Cell(position.z));
  return static_cast<double>(h >> 32) < static_cast<double>(density) * 4294967296.0;
}

}  // namespace engine::render
