#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/texture.h"

namespace engine {

// One corner of a mesh in the mesh's own space: position, unit normal, texture coordinates and a
// straight RGBA colour the material's tint multiplies.
struct MeshVertex {
  Vector3 position;
  Vector3 normal{0, 1, 0};
  Vector2 uv;
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Triangles to draw, made in code (content/procedural) and shared by every renderer that shows
// them, so the renderer uploads each mesh once and draws its copies as instances.
//
// Triangles wind counter-clockwise seen from their front, the side their normals face (x right, y
// up, looking along +z); in the engine's left-handed space that makes Cross(b - a, c - a) point
// against the normal. Back faces are culled.
struct Mesh {
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  // The sphere around every vertex, in the mesh's space: what culling tests.
  Vector3 boundsCenter;
  float boundsRadius = 0;
  TextureId id{};  // process-unique, for the renderer's upload cache
  uint64_t revision = 0;

  // Sets the bounding sphere from the vertices (the box's centre, the farthest vertex's reach).
  void RecalculateBounds();
  // Whoever changes a mesh after it was first drawn calls this, so the renderer uploads it again.
  void MarkChanged() { ++revision; }
  // Triangles whose winding disagrees with their corners' mean normal (a mesh maker's bug: the
  // face would be culled from the side it faces), and triangles with an index past the vertices.
  int BadTriangles() const;
};

}  // namespace engine
