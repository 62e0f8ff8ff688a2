#include "engine/render/world_draw_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/bit_mix.h"
#include "engine/render/frustum.h"
#include "engine/render/vegetation_thinning.h"
#include "engine/render/world_pose.h"

namespace engine::render {
namespace {

// The rifle's own field of view and depth range: it does not zoom with the scope.
constexpr float kViewModelFieldOfView = 60;
constexpr float kViewModelNear = 0.01f;
constexpr float kViewModelFar = 10;
constexpr float kDefaultFieldOfView = 60;
constexpr float kSmallestNear = 0.001f;

// The four groups the renderer draws in turn.
int DrawGroup(MeshRenderer::Pass pass, MeshRenderer::Blend blend) {
  return (pass == MeshRenderer::Pass::ViewModel ? 2 : 0) + (blend == MeshRenderer::Blend::Additive ? 1 : 0);
}

struct BatchKey {
  const Mesh* mesh = nullptr;
  const Texture2D* texture = nullptr;
  uint8_t look = 0;  // shading, blend, pass and castShadows as bits

  bool operator==(const BatchKey&) const = default;
};

BatchKey KeyOf(const MeshRenderer& renderer) {
  uint8_t look =
      static_cast<uint8_t>((renderer.shading == MeshRenderer::Shading::Unlit ? 1 : 0) |
                           (renderer.blend == MeshRenderer::Blend::Additive ? 2 : 0) |
                           (renderer.pass == MeshRenderer::Pass::ViewModel ? 4 : 0) | (renderer.castShadows ? 8 : 0));
  return {renderer.mesh.get(), renderer.texture.get(), look};
}

size_t HashOf(const BatchKey& key) {
  uint64_t h = MixBits(reinterpret_cast<uintptr_t>(key.mesh));
  h = MixBits(h ^ reinterpret_cast<uintptr_t>(key.texture));
  return static_cast<size_t>(MixBits(h ^ key.look));
}

// Key to batch index for one build: open addressing over a table kept between frames, emptied by
// bumping a stamp instead of clearing it.
class BatchIndex {
 public:
  void Begin(size_t renderers) {
    size_t wanted = 16;
    while (wanted < renderers * 2) wanted *= 2;
    if (slots_.size() < wanted) {
      slots_.assign(wanted, {});
      stamp_ = 0;
    }
    if (++stamp_ == 0) {
      std::fill(slots_.begin(), slots_.end(), Slot{});
      stamp_ = 1;
    }
  }
  // The batch index for `key`, or -1 with the slot kept for Set.
  int Find(const BatchKey& key) {
    size_t mask = slots_.size() - 1;
    for (size_t i = HashOf(key) & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.stamp != stamp_) {
        pending_ = &slot;
        return -1;
      }
      if (slot.key == key) return slot.batch;
    }
  }
  void Set(const BatchKey& key, int batch) { *pending_ = {key, batch, stamp_}; }

 private:
  struct Slot {
    BatchKey key;
    int batch = -1;
    uint32_t stamp = 0;
  };
  std::vector<Slot> slots_;
  Slot* pending_ = nullptr;
  uint32_t stamp_ = 0;
};

float LargestAxis(Vector3 scale) { return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}); }

void SetCamera(const Camera& camera, int width, int height, WorldDrawList& out) {
  WorldPose eye = WorldPoseOf(camera.transform());
  out.eye = eye.position;
  out.eyeRotation = eye.rotation;
  out.view = Matrix4::View(eye.position, eye.rotation);

  float field = camera.fieldOfView > 0 && camera.fieldOfView < 180 ? camera.fieldOfView : kDefaultFieldOfView;
  float aspect = static_cast<float>(width) / static_cast<float>(height);
  float near_plane = camera.nearClipPlane > kSmallestNear ? camera.nearClipPlane : kSmallestNear;
  // The quality level's draw distance where the camera's own far plane is farther (or NaN).
  float far_plane = camera.farClipPlane < out.quality.drawDistance ? camera.farClipPlane : out.quality.drawDistance;
  if (!(far_plane > near_plane)) far_plane = near_plane * 2;
  out.nearPlane = near_plane;
  out.farPlane = far_plane;
  out.projection = Matrix4::Perspective(field, aspect, near_plane, far_plane);
  out.viewModelProjection = Matrix4::Perspective(kViewModelFieldOfView, aspect, kViewModelNear, kViewModelFar);

  out.environment = RenderSettings::environment();
  Environment& air = out.environment;
  if (!(air.fogEnd <= far_plane)) air.fogEnd = far_plane;
  if (!(air.fogStart <= air.fogEnd)) air.fogStart = air.fogEnd;
}

// What a world-pass renderer must reach to be kept: the view within the draw distance, or, for an
// opaque shadow caster near the eye, the view with its shadow, so shadows do not pop in at the
// frame's edges as the camera turns.
class Culling {
 public:
  explicit Culling(const WorldDrawList& list)
      : frustum_(Frustum::FromClip(list.projection * list.view)), eye_(list.eye), draw_distance_(list.farPlane) {
    Vector3 sun = list.environment.sunDirection;
    float length = sun.Magnitude();
    float shadow_distance = list.quality.shadowDistance;
    shadows_ = list.quality.shadowMapSize > 0 && shadow_distance > 0 && length > 0 && std::isfinite(length);
    if (!shadows_) return;
    sun_ = sun * (1 / length);
    shadow_distance_ = std::min(shadow_distance, draw_distance_);
    // A shadow reaches about the caster's height along the light from its top down to its foot;
    // a low sun stretches it, to a limit.
    shadow_stretch_ = 2 / std::max(std::fabs(sun_.y), kLowestSun);
  }

  bool Keeps(const MeshRenderer& renderer, Vector3 centre, float radius) const {
    float reach = Vector3::Distance(centre, eye_) - radius;
    if (!(reach <= draw_distance_)) return false;
    if (frustum_.MayContainSphere(centre, radius)) return true;
    if (!shadows_ || !renderer.castShadows || renderer.blend != MeshRenderer::Blend::Opaque) return false;
    if (!(reach <= shadow_distance_)) return false;
    Vector3 shadow_end = centre + sun_ * std::min(radius * shadow_stretch_, shadow_distance_);
    return frustum_.MayContainCapsule(centre, shadow_end, radius);
  }

 private:
  static constexpr float kLowestSun = 0.25f;  // the sine of the lowest sun a shadow is stretched for

  Frustum frustum_;
  Vector3 eye_;
  float draw_distance_;
  bool shadows_ = false;
  Vector3 sun_;
  float shadow_distance_ = 0;
  float shadow_stretch_ = 0;
};

struct Scratch {
  BatchIndex index;
  std::vector<int> groups;  // per batch of out.batches, its draw group (for the final order)
  std::vector<int> order;   // batch indices sorted into draw order
};

// Puts the batches into draw order (group, then first appearance) without allocating once warm.
void SortIntoDrawOrder(Scratch& scratch, std::vector<MeshBatch>& batches) {
  size_t count = batches.size();
  bool sorted = std::is_sorted(scratch.groups.begin(), scratch.groups.end());
  if (sorted) return;
  scratch.order.resize(count);
  for (size_t i = 0; i < count; ++i) scratch.order[i] = static_cast<int>(i);
  std::sort(scratch.order.begin(), scratch.order.end(), [&](int a, int b) {
    int ga = scratch.groups[static_cast<size_t>(a)];
    int gb = scratch.groups[static_cast<size_t>(b)];
    return ga != gb ? ga < gb : a < b;
  });
  // Apply the permutation in place by following its cycles.
  for (size_t start = 0; start < count; ++start) {
    if (scratch.order[start] < 0) continue;
    size_t at = start;
    MeshBatch held = std::move(batches[start]);
    for (;;) {
      size_t from = static_cast<size_t>(scratch.order[at]);
      scratch.order[at] = -1;
      if (from == start) {
        batches[at] = std::move(held);
        break;
      }
      batches[at] = std::move(batches[from]);
      at = from;
    }
  }
}

}  // namespace

void BuildWorldDrawList(const Camera* camera, int width, int height, WorldDrawList& out) {
  out.Clear();
  out.width = width;
  out.height = height;
  // A minimised window has no pixels to draw the world into.
  if (!camera || !camera->isActiveAndEnabled() || width <= 0 || height <= 0) return;
  out.hasCamera = true;
  out.quality = CurrentQualityProfile();
  SetCamera(*camera, width, height, out);

  const Culling culling(out);
  const float density = out.quality.vegetationDensity;

  thread_local Scratch scratch;
  const std::vector<MeshRenderer*>& live = MeshRenderer::Live();
  scratch.index.Begin(live.size());
  scratch.groups.clear();

  for (const MeshRenderer* renderer : live) {
    const Mesh* mesh = renderer->mesh.get();
    if (!mesh || mesh->indices.empty() || !renderer->isActiveAndEnabled()) continue;
    WorldPose pose = WorldPoseOf(renderer->transform());
    if (renderer->pass == MeshRenderer::Pass::World) {
      if (renderer->vegetation && !KeepsVegetation(pose.position, density)) {
        ++out.culledRenderers;
        continue;
      }
      Vector3 centre = pose.position + pose.rotation * Vector3::Scale(pose.scale, mesh->boundsCenter);
      float radius = mesh->boundsRadius * LargestAxis(pose.scale);
      if (!culling.Keeps(*renderer, centre, radius)) {
        ++out.culledRenderers;
        continue;
      }
    }
    ++out.drawnRenderers;

    BatchKey key = KeyOf(*renderer);
    int batch = scratch.index.Find(key);
    if (batch < 0) {
      batch = static_cast<int>(out.batches.size());
      scratch.index.Set(key, batch);
      MeshBatch& added = out.AddBatch();
      added.mesh = renderer->mesh;
      added.texture = renderer->texture;
      added.shading = renderer->shading;
      added.blend = renderer->blend;
      added.pass = renderer->pass;
      added.castShadows = renderer->castShadows;
      scratch.groups.push_back(DrawGroup(renderer->pass, renderer->blend));
    }
    out.batches[static_cast<size_t>(batch)].instances.push_back(
        {Matrix4::TRS(pose.position, pose.rotation, pose.scale), renderer->color});
  }
  SortIntoDrawOrder(scratch, out.batches);
}

}  // namespace engine::render
