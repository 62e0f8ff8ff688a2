#include "engine/physics/terrain_collider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <LinearMath/btAabbUtil2.h>
#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/physics/bullet_math.h"

namespace engine {
namespace {

// Larger grids are refused: 4096² samples is already a 64 MiB height field.
constexpr int kMaxResolution = 4096;

// Passes on only the triangles whose bounds meet the box asked about. Bullet hands over every
// triangle of the grid cells about the box, a cell wider on each side; a sweep or contact test
// against a triangle outside the box cannot find anything, but still costs a full convex cast.
class TrianglesInBox final : public btTriangleCallback {
 public:
  TrianglesInBox(btTriangleCallback& inner, const btVector3& low, const btVector3& high)
      : inner_(inner), low_(low), high_(high) {}

  void processTriangle(btVector3* triangle, int part, int index) override {
    btVector3 low = triangle[0], high = triangle[0];
    for (int i = 1; i < 3; ++i) {
      low.setMin(triangle[i]);
      high.setMax(triangle[i]);
    }
    if (TestAabbAgainstAabb2(low, high, low_, high_)) inner_.processTriangle(triangle, part, index);
  }

 private:
  btTriangleCallback& inner_;
  btVector3 low_, high_;
};

// A height field that owns the heights it reads (Bullet keeps only a pointer).
class OwningHeightfield final : public btHeightfieldTerrainShape {
 public:
  OwningHeightfield(int width, int length, std::shared_ptr<std::vector<float>> heights, float low, float high)
      : btHeightfieldTerrainShape(width, length, heights->data(), low, high, 1, false), heights_(std::move(heights)) {}

  void processAllTriangles(btTriangleCallback* callback, const btVector3& low, const btVector3& high) const override {
    TrianglesInBox filtered(*callback, low, high);
    btHeightfieldTerrainShape::processAllTriangles(&filtered, low, high);
  }

 private:
  std::shared_ptr<std::vector<float>> heights_;
};

}  // namespace

bool TerrainData::Valid() const {
  if (resolutionX < 2 || resolutionZ < 2 || resolutionX > kMaxResolution || resolutionZ > kMaxResolution) return false;
  if (heights.size() != static_cast<size_t>(resolutionX) * static_cast<size_t>(resolutionZ)) return false;
  if (!Finite(size) || size.x <= 0 || size.z <= 0 || size.y < 0) return false;
  return std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); });
}

float TerrainData::SampleHeight(float x, float z) const {
  if (!Valid()) return 0;
  float fx = std::clamp(x / size.x, 0.0f, 1.0f) * static_cast<float>(resolutionX - 1);
  float fz = std::clamp(z / size.z, 0.0f, 1.0f) * static_cast<float>(resolutionZ - 1);
  int i = std::min(static_cast<int>(fx), resolutionX - 2);
  int j = std::min(static_cast<int>(fz), resolutionZ - 2);
  float u = fx - static_cast<float>(i), v = fz - static_cast<float>(j);
  auto at = [&](int a, int b) { return heights[static_cast<size_t>(b) * resolutionX + a]; };
  // The same split of each cell as the collision shape: the diagonal from (i, j) to (i+1, j+1).
  float h = u >= v ? at(i, j) + u * (at(i + 1, j) - at(i, j)) + v * (at(i + 1, j + 1) - at(i + 1, j))
                   : at(i, j) + v * (at(i, j + 1) - at(i, j)) + u * (at(i + 1, j + 1) - at(i, j + 1));
  return h * size.y;
}

Vector3 TerrainCollider::shapeSize() const { return terrainData ? terrainData->size : Vector3{}; }

Vector3 TerrainCollider::ShapeOffset() const {
  if (!terrainData || !terrainData->Valid()) return {};
  auto [low, high] = std::minmax_element(terrainData->heights.begin(), terrainData->heights.end());
  return {terrainData->size.x * 0.5f, (*low + *high) * 0.5f * terrainData->size.y, terrainData->size.z * 0.5f};
}

std::unique_ptr<btCollisionShape> TerrainCollider::BuildShape(Vector3 scale, ShapeUse) {
  if (!terrainData || !terrainData->Valid()) {
    Debug::LogError(fmt::format("TerrainCollider on '{}' has no valid terrain data; it collides with nothing.",
                                gameObject().Path()));
    return nullptr;
  }
  const TerrainData& data = *terrainData;
  auto heights = std::make_shared<std::vector<float>>(data.heights.size());
  for (size_t i = 0; i < heights->size(); ++i) (*heights)[i] = data.heights[i] * data.size.y;
  auto [low, high] = std::minmax_element(heights->begin(), heights->end());
  auto shape = std::make_unique<OwningHeightfield>(data.resolutionX, data.resolutionZ, heights, *low, *high);
  shape->setLocalScaling(btVector3(data.size.x / static_cast<float>(data.resolutionX - 1) * scale.x, scale.y,
                                   data.size.z / static_cast<float>(data.resolutionZ - 1) * scale.z));
  // Height bounds per 2 × 2 cells let a ray skim the ground past most cells (a horizontal ray
  // across the hills is twice as fast as with Bullet's 16); coarser on huge grids, for memory.
  shape->buildAccelerator(std::max(data.resolutionX, data.resolutionZ) > 1025 ? 8 : 2);
  return shape;
}

float TerrainCollider::SampleHeight(Vector3 world) const {
  if (!terrainData) return 0;
  Vector3 local = transform().InverseTransformPoint(world) - center;
  Vector3 point =
      transform().TransformPoint(center + Vector3{local.x, terrainData->SampleHeight(local.x, local.z), local.z});
  return point.y;
}

void TerrainCollider::AppendTriangles(TriangleSoup& soup) const {
  if (!terrainData || !terrainData->Valid()) return;
  const TerrainData& data = *terrainData;
  auto vertex = [&](int i, int j) {
    float x = data.size.x * static_cast<float>(i) / static_cast<float>(data.resolutionX - 1);
    float z = data.size.z * static_cast<float>(j) / static_cast<float>(data.resolutionZ - 1);
    float y = data.heights[static_cast<size_t>(j) * data.resolutionX + i] * data.size.y;
    return transform().TransformPoint(center + Vector3{x, y, z});
  };
  int base = static_cast<int>(soup.vertices.size());
  for (int j = 0; j < data.resolutionZ; ++j) {
    for (int i = 0; i < data.resolutionX; ++i) soup.vertices.push_back(vertex(i, j));
  }
  auto index = [&](int i, int j) { return base + j * data.resolutionX + i; };
  for (int j = 0; j + 1 < data.resolutionZ; ++j) {
    for (int i = 0; i + 1 < data.resolutionX; ++i) {
      // Counter-clockwise seen from above (+y).
      for (int v : {index(i, j), index(i + 1, j + 1), index(i + 1, j)}) soup.indices.push_back(v);
      for (int v : {index(i, j), index(i, j + 1), index(i + 1, j + 1)}) soup.indices.push_back(v);
    }
  }
}

}  // namespace engine
