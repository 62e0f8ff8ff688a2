/*
 * Maps a mesh's id to its GPU copy and uploads only when the entry is new or the revision has
 * moved on. Upload records the whole vertex layout in the mesh's own vertex array, so a later
 * MeshFor only has to bind that array. The instance attributes are enabled here but get their
 * pointers from GlInstanceBuffer::BindBatch, which has to run before the draw.
 */
#include "engine/render/gl_mesh_cache.h"

#include <algorithm>
#include <cstddef>

#include <fmt/format.h>

#include "engine/core/debug.h"

namespace engine::render {
namespace {

// Skips names that are 0, so it also accepts an entry that was never uploaded, and resets the
// struct so nothing is deleted twice.
void Free(GlMesh& mesh) {
  if (mesh.indexBuffer) glDeleteBuffers(1, &mesh.indexBuffer);
  if (mesh.vertexBuffer) glDeleteBuffers(1, &mesh.vertexBuffer);
  if (mesh.vertexArray) glDeleteVertexArrays(1, &mesh.vertexArray);
  mesh = {};
}

// Whole triangles whose corners all lie inside the vertices; zero when any does not (GL would
// read past the vertex buffer).
GLsizei DrawableIndexCount(const Mesh& mesh) {
  const size_t count = mesh.vertices.size();
  // An empty index list passes this test and yields 0 at the end.
  bool inside = std::all_of(mesh.indices.begin(), mesh.indices.end(), [count](uint32_t i) { return i < count; });
  if (!inside) {
    Debug::LogWarning(fmt::format("Mesh '{}' has an index past its {} vertices; it is not drawn", mesh.name, count));
    return 0;
  }
  // Seven indices give 7 - 7 % 3 = 6, two triangles.
  return static_cast<GLsizei>(mesh.indices.size() - mesh.indices.size() % 3);
}

GlMesh Upload(const Mesh& mesh) {
  GlMesh gl;
  glGenVertexArrays(1, &gl.vertexArray);
  // Bound before the buffers, because the vertex array records the index buffer binding and the
  // attribute layout made while it is bound.
  glBindVertexArray(gl.vertexArray);
  glGenBuffers(1, &gl.vertexBuffer);
  glGenBuffers(1, &gl.indexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = sizeof(MeshVertex);
  auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
  glEnableVertexAttribArray(kAttributePosition);
  glVertexAttribPointer(kAttributePosition, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kAttributeNormal);
  glVertexAttribPointer(kAttributeNormal, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(kAttributeUv);
  glVertexAttribPointer(kAttributeUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(kAttributeColor);
  // GL_TRUE maps bytes 0 to 255 onto 0 to 1. Four bytes are read starting at r, so the colour's
  // bytes must stay adjacent in MeshVertex.
  glVertexAttribPointer(kAttributeColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(MeshVertex, r)));
  // The instance attributes advance once per instance; their buffer offset is set per batch.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(kAttributeModel + column);
    glVertexAttribDivisor(kAttributeModel + column, 1);
  }
  glEnableVertexAttribArray(kAttributeTint);
  glVertexAttribDivisor(kAttributeTint, 1);
  gl.indexCount = DrawableIndexCount(mesh);
  return gl;
}

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [key, cached] : meshes_) Free(cached.gl);
}

// A new key creates an empty entry whose vertexArray is 0, which forces the upload. The returned
// reference survives later insertions, as unordered_map does not move its elements, but not the
// entry's removal by DropDead.
const GlMesh& GlMeshCache::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
  Cached& cached = meshes_[mesh->id.value()];
  if (cached.gl.vertexArray && cached.revision == mesh->revision) {
    glBindVertexArray(cached.gl.vertexArray);
    return cached.gl;
  }
  Free(cached.gl);
  // Held weakly, so the cache does not keep the mesh alive and DropDead can tell when it has gone.
  cached.source = mesh;
  cached.revision = mesh->revision;
  cached.gl = Upload(*mesh);
  return cached.gl;
}

void GlMeshCache::DropDead() {
  std::erase_if(meshes_, [](auto& entry) {
    if (!entry.second.source.expired()) return false;
    // GlMesh holds bare GL names with no destructor, so they must be freed before the entry is
    // erased.
    GlMesh gone = entry.second.gl;
    Free(gone);
    return true;
  });
}

}  // namespace engine::render
