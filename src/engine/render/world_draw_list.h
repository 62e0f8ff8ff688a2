#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/matrix4.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_profile.h"
#include "engine/render/render_settings.h"

namespace engine::render {

// One drawn copy of a batch's mesh.
struct MeshInstance {
  Matrix4 model;  // mesh space to world space
  Color tint = Color::white();
};

// Copies of one mesh with one look, drawn as one instanced call.
struct MeshBatch {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<const Texture2D> texture;  // null: plain white
  MeshRenderer::Shading shading = MeshRenderer::Shading::Lit;
  MeshRenderer::Blend blend = MeshRenderer::Blend::Opaque;
  MeshRenderer::Pass pass = MeshRenderer::Pass::World;
  bool castShadows = true;
  std::vector<MeshInstance> instances;
};

// The 3D part of one frame: what the camera sees, lit by the scene's environment at the quality
// level in use. Built from the scene by BuildWorldDrawList; the renderer reads it and nothing else
// of the game.
struct WorldDrawList {
  bool hasCamera = false;  // false: no world this frame (menus), only the UI is drawn
  int width = 0;           // the window's size in pixels
  int height = 0;
  Vector3 eye;
  Quaternion eyeRotation;
  Matrix4 view;
  Matrix4 projection;           // the camera's field of view, near plane and drawn distance
  Matrix4 viewModelProjection;  // the view-model pass's fixed field of view
  float nearPlane = 0.1f;
  float farPlane = 400;     // the camera's far plane, pulled in to the quality's draw distance
  Environment environment;  // fog pulled in to end at farPlane
  QualityProfile quality;
  // Opaque batches first, then additive ones; the view-model pass's batches after the world's.
  std::vector<MeshBatch> batches;
  // What culling did this frame: renderers drawn, and those left out (outside the view, past
  // the draw distance, or thinned vegetation).
  int drawnRenderers = 0;
  int culledRenderers = 0;

  // Empties the list, keeping the batches' storage for the next frame.
  void Clear();
  // Appends an empty batch, reusing one that Clear emptied where there is one.
  MeshBatch& AddBatch();

 private:
  std::vector<MeshBatch> spare_;  // emptied batches whose instance storage the next frame reuses
};

}  // namespace engine::render
