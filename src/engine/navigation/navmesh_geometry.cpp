/*
 * Collects triangles into three flat arrays for baking, and checks that they agree. The adding
 * methods note the vertex count before they append and number their new indices from it, so
 * earlier triangles stay valid and separate calls share no vertices. Each triangle adds three
 * indices and one area, in the same order. The arrays are public and can be changed directly,
 * which is why Validate tests them from scratch.
 */
#include "engine/navigation/navmesh_geometry.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

namespace engine {

void NavMeshGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c, uint8_t area) {
  // Must be read before the insert: with 4 vertices present, the new triangle is 4, 5, 6.
  int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
  areas.push_back(area);
}

void NavMeshGeometry::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, uint8_t area) {
  int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  // Both triangles share the a-c diagonal and keep the quad's winding. From base 4 they are 4, 5,
  // 6 and 4, 6, 7, hence two areas below.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  areas.insert(areas.end(), {area, area});
}

void NavMeshGeometry::AddBox(Vector3 center, Vector3 size, uint8_t area) {
  Vector3 h = size * 0.5f;
  // Signs pick the corner: for size (2, 4, 6) around the origin, corner(-1, 1, -1) is (-1, 2, -3).
  auto corner = [&](float sx, float sy, float sz) { return center + Vector3{sx * h.x, sy * h.y, sz * h.z}; };
  // Seen from outside each face winds counter-clockwise.
  AddQuad(corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1), area);      // top
  AddQuad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1), area);  // bottom
  AddQuad(corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1), area);  // -z
  AddQuad(corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), corner(-1, -1, 1), area);      // +z
  AddQuad(corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1), corner(-1, -1, -1), area);  // -x
  AddQuad(corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1), area);      // +x
}

void NavMeshGeometry::AddHeightField(Vector3 origin, int cellsX, int cellsZ, float cellSize,
                                     const std::function<float(float, float)>& height, uint8_t area) {
  if (cellsX <= 0 || cellsZ <= 0) return;
  int base = static_cast<int>(vertices.size());
  // A row has one more corner than cells: 2 × 1 cells need 3 × 2 = 6 vertices, which neighbouring
  // cells share.
  int columns = cellsX + 1;
  for (int iz = 0; iz <= cellsZ; ++iz) {
    for (int ix = 0; ix <= cellsX; ++ix) {
      float x = origin.x + ix * cellSize;
      float z = origin.z + iz * cellSize;
      vertices.push_back({x, origin.y + height(x, z), z});
    }
  }
  for (int iz = 0; iz < cellsZ; ++iz) {
    for (int ix = 0; ix < cellsX; ++ix) {
      // Matches the order the vertices were pushed in, x fastest. With base 0 and 2 cells along x,
      // cell (1, 0) has a = 1 and b = 4, giving triangles 1, 4, 5 and 1, 5, 2, both facing up.
      int a = base + iz * columns + ix;
      int b = a + columns;  // one row further along z
      indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
      areas.insert(areas.end(), {area, area});
    }
  }
}

void NavMeshGeometry::Append(const NavMeshGeometry& other, const std::function<Vector3(Vector3)>& toWorld) {
  int base = static_cast<int>(vertices.size());
  for (Vector3 v : other.vertices) vertices.push_back(toWorld(v));
  // Indices in `other` count from its own first vertex, so they move up by the vertices already
  // here: index 2 becomes 12 after 10 vertices.
  for (int index : other.indices) indices.push_back(base + index);
  areas.insert(areas.end(), other.areas.begin(), other.areas.end());
}

bool NavMeshGeometry::Validate(std::string* reason) const {
  // Returns false so that each check can report and leave in one statement; the first problem
  // found is the one reported.
  auto fail = [&](std::string why) {
    if (reason) *reason = std::move(why);
    return false;
  };
  if (indices.size() != areas.size() * 3) {
    return fail(fmt::format("{} indices for {} triangle areas", indices.size(), areas.size()));
  }
  for (int index : indices) {
    if (index < 0 || index >= static_cast<int>(vertices.size())) {
      return fail(fmt::format("index {} outside {} vertices", index, vertices.size()));
    }
  }
  for (uint8_t area : areas) {
    if (area > NavArea::kMaxArea) return fail(fmt::format("area {} above {}", area, NavArea::kMaxArea));
  }
  // Covers vertices that no triangle uses as well.
  for (Vector3 v : vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return fail("a vertex is not finite");
  }
  return true;
}

}  // namespace engine
