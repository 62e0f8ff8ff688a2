#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

// A height field: `resolutionX` × `resolutionZ` samples spread evenly over `size.x` × `size.z`,
// each a height in 0..1 of `size.y`. Sample (i, j) is heights[j * resolutionX + i], at local
// (i / (resolutionX - 1) × size.x, h × size.y, j / (resolutionZ - 1) × size.z): the terrain's
// origin is its low corner, as a terrain editor places it.
struct TerrainData {
  int resolutionX = 0;
  int resolutionZ = 0;
  Vector3 size;
  std::vector<float> heights;

  bool Valid() const;
  // Local height at local (x, z), interpolated over the sample grid; clamped at the edges.
  float SampleHeight(float x, float z) const;
};

// The terrain's collider. An invalid `terrainData` (missing, sizes that do not match, a NaN height)
// is logged when the collider is enabled and collides with nothing.
class TerrainCollider final : public Collider {
 public:
  std::shared_ptr<const TerrainData> terrainData;

  std::string_view kind() const override { return "Terrain"; }
  Vector3 shapeSize() const override;
  void AppendTriangles(TriangleSoup& soup) const override;
  // World height of the terrain under world (x, z) (the terrain's own scale and offset applied).
  float SampleHeight(Vector3 world) const;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, ShapeUse use) override;
  std::array<float, 4> ShapeParameters() const override { return {}; }
  const void* ShapeSource() const override { return terrainData.get(); }
  Vector3 ShapeOffset() const override;
};

}  // namespace engine
