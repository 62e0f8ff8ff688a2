#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Area types of navmesh triangles. Walkable ground is area 0; user areas (mud, water) take 2..15,
// each with a cost (NavMesh::SetAreaCost) and a bit in an agent's or a query's area mask
// (1 << area). NotWalkable triangles are never walked on but still block, like a wall.
namespace NavArea {
constexpr uint8_t kWalkable = 0;
constexpr uint8_t kNotWalkable = 1;
constexpr uint8_t kMaxArea = 15;
}  // namespace NavArea

// Every area at once, for query and agent masks.
constexpr int kAllAreas = -1;

// Triangles to bake a navmesh from: vertices, three indices per triangle and one area per
// triangle. Triangles wind counter-clockwise seen from above (Recast's walkable side); the baker
// judges walkability by the slope, whichever way a triangle winds.
struct NavMeshGeometry {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  std::vector<uint8_t> areas;

  int triangleCount() const { return static_cast<int>(areas.size()); }
  bool empty() const { return areas.empty(); }

  void AddTriangle(Vector3 a, Vector3 b, Vector3 c, uint8_t area = NavArea::kWalkable);
  // Two triangles a-b-c and a-c-d.
  void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, uint8_t area = NavArea::kWalkable);
  // A closed axis-aligned box (its top is ground like any other, its sides are walls).
  void AddBox(Vector3 center, Vector3 size, uint8_t area = NavArea::kWalkable);
  // A grid of cellsX × cellsZ square cells of `cellSize` from `origin` on x and z, each corner at
  // origin.y + height(x, z) (world x and z of the corner).
  void AddHeightField(Vector3 origin, int cellsX, int cellsZ, float cellSize,
                      const std::function<float(float x, float z)>& height, uint8_t area = NavArea::kWalkable);
  // Appends `other` with every vertex passed through `toWorld`.
  void Append(const NavMeshGeometry& other, const std::function<Vector3(Vector3)>& toWorld);

  // False (with the reason) for indices out of range, areas above kMaxArea, a count of areas
  // that is not one per triangle, or a vertex that is not finite.
  bool Validate(std::string* reason = nullptr) const;
};

}  // namespace engine
