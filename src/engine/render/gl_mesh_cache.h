#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"

namespace engine::render {

// Attribute locations the world shaders read: the mesh's corners, then the instance's.
enum GlMeshAttribute : GLuint {
  kAttributePosition = 0,
  kAttributeNormal = 1,
  kAttributeUv = 2,
  kAttributeColor = 3,
  kAttributeModel = 4,  // four columns: 4 to 7
  kAttributeTint = 8,
};

// A mesh on the GPU: its own vertex array with its vertex and index buffers bound.
struct GlMesh {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;  // 0: nothing to draw (empty, or indices past its vertices)
};

// GPU buffers per Mesh, uploaded when first drawn, again when its revision changes, and freed once
// the Mesh is gone. Needs the GL context current for its whole life.
class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The uploaded mesh (not null), its vertex array left bound. A mesh with an index past its vertices is
  // logged once per revision and drawn as nothing.
  const GlMesh& MeshFor(const std::shared_ptr<const Mesh>& mesh);
  // Frees the buffers of meshes that are gone.
  void DropDead();
  size_t size() const { return meshes_.size(); }

 private:
  struct Cached {
    std::weak_ptr<const Mesh> source;
    uint64_t revision = 0;
    GlMesh gl;
  };
  std::unordered_map<uint64_t, Cached> meshes_;  // by Mesh::id
};

}  // namespace engine::render
