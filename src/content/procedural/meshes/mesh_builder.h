#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace hunt::content {

// Builds the game's low-poly meshes: flat-shaded faces (each triangle its own corners and the
// face's normal), one colour per face, wound as engine/render/mesh.h asks. Every Add takes its
// points in the mesh's space; `Finish` hands the mesh over with its bounds set.
class MeshBuilder {
 public:
  explicit MeshBuilder(std::string name);

  // A triangle whose front is the side (a, b, c) winds counter-clockwise seen from.
  void AddTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Color color);
  // A quad a-b-c-d, counter-clockwise seen from its front (two triangles).
  void AddQuad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d, engine::Color color);
  // A box around `center`, turned by `rotation`.
  void AddBox(engine::Vector3 center, engine::Vector3 size, engine::Color color,
              engine::Quaternion rotation = engine::Quaternion::identity());
  // A closed frustum along +y from `base`: `segments` sides (3..64), radii at the bottom and top
  // (a top radius of 0 makes a cone).
  void AddCylinder(engine::Vector3 base, float height, float bottomRadius, float topRadius, int segments,
                   engine::Color color, engine::Quaternion rotation = engine::Quaternion::identity());
  // A faceted ball: an icosahedron split `subdivisions` times (0..3), each corner pushed out or in
  // by up to `roughness` of the radius from `seed` (0: a smooth ball), scaled by `stretch`.
  void AddBall(engine::Vector3 center, float radius, int subdivisions, engine::Color color, float roughness = 0,
               uint32_t seed = 1, engine::Vector3 stretch = engine::Vector3::one());
  // A flat ring around `center` between two radii (an inner radius of 0 makes a disc), `segments`
  // sides (3..64), facing -z (towards a camera looking along +z) before `rotation`.
  void AddRing(engine::Vector3 center, float innerRadius, float outerRadius, int segments, engine::Color color,
               engine::Quaternion rotation = engine::Quaternion::identity());

  // Corners and triangles so far.
  size_t vertexCount() const { return mesh_->vertices.size(); }
  // The mesh, bounds set; the builder is empty afterwards.
  std::shared_ptr<engine::Mesh> Finish();

 private:
  std::shared_ptr<engine::Mesh> mesh_;
};

// Colour arithmetic for vertex colours: `color` with its rgb scaled by `factor` (clamped to 0..1).
engine::Color Shade(engine::Color color, float factor);
// `a` to `b` by t (0..1).
engine::Color Mix(engine::Color a, engine::Color b, float t);

}  // namespace hunt::content
