/*
 * Puts drawing parts on terrain, tree, rock and platform objects that already exist, scatters
 * grass and bushes, and sets the scene's global light. Terrain, tree and rock meshes hang on child
 * objects made by one helper, so turning or scaling a look leaves the collider's object alone.
 * Trees and rocks vary by a hash of their seed, the undergrowth by a generator seeded on each
 * call.
 */
#include "content/scenes/world/world_looks.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <fmt/format.h>

#include "content/procedural/meshes/mesh_builder.h"
#include "content/procedural/meshes/scenery_meshes.h"
#include "content/procedural/meshes/terrain_mesh.h"
#include "content/procedural/meshes/terrain_texture.h"
#include "content/procedural/world_palette.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/palette.h"
#include "engine/render/render_settings.h"

namespace hunt::content {
namespace {

using engine::Vector3;

// Undergrowth keeps off ground steeper than this (the ridge's rock is bare).
constexpr float kUndergrowthSlope = 0.55f;  // rise per metre
constexpr int kBushEvery = 4;               // one plant in four is a bush, the rest grass

// 0..1 from a seed and a salt, for one choice of a look.
float Pick(uint32_t seed, uint32_t salt) {
  // Each choice passes its own salt, so one seed gives unrelated values for size, girth and turn.
  // Only 24 bits are kept because a float holds every integer of that width exactly.
  uint32_t h = seed * 0x9E3779B9u ^ salt * 0x85EBCA6Bu;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

engine::MeshRenderer* AddLook(engine::GameObject& owner, std::shared_ptr<const engine::Mesh> mesh,
                              const std::string& name = "Look") {
  auto* look = engine::GameObject::Create(name, &owner.transform());
  look->layer = owner.layer;
  auto* renderer = look->AddComponent<engine::MeshRenderer>();
  renderer->mesh = std::move(mesh);
  return renderer;
}

}  // namespace

void DressTerrain(const engine::TerrainCollider& terrain) {
  if (!terrain.terrainData) return;
  auto texture = TerrainDetailTexture();
  for (auto& chunk : BuildTerrainChunks(*terrain.terrainData)) {
    auto* renderer =
        AddLook(terrain.gameObject(), std::move(chunk.mesh), fmt::format("Chunk_{}_{}", chunk.chunkX, chunk.chunkZ));
    // The chunks shift by the collider's own offset, so the drawn ground stays on the surface that
    // is collided with.
    renderer->gameObject().transform().localPosition = terrain.center;
    renderer->texture = texture;
  }
}

void DressTree(engine::GameObject& tree, float above, uint32_t seed) {
  auto variant = static_cast<int>(Pick(seed, 1) * kTreeVariants);
  auto* renderer = AddLook(tree, TreeMesh(variant));
  renderer->vegetation = true;
  // Height scale runs from 0.8 to 1.25 and girth varies the width by a tenth either way: picks of
  // 1 and 0 give 1.25 tall and 1.125 wide.
  float size = 0.8f + 0.45f * Pick(seed, 2);
  float girth = 0.9f + 0.2f * Pick(seed, 3);
  engine::Transform& look = renderer->gameObject().transform();
  // The look drops from the trunk collider's centre to the ground: with `above` 2 it hangs at y
  // -2. Scale works about the look's own origin, so a bigger tree still starts there.
  look.localPosition = {0, -above, 0};
  look.localRotation = engine::Quaternion::Euler(0, 360 * Pick(seed, 4), 0);
  look.localScale = {size * girth, size, size * girth};
}

void DressRock(engine::GameObject& rock, float radius, uint32_t seed) {
  auto* renderer = AddLook(rock, RockMesh(static_cast<int>(Pick(seed, 1) * kRockVariants)));
  engine::Transform& look = renderer->gameObject().transform();
  look.localRotation = engine::Quaternion::Euler(0, 360 * Pick(seed, 2), 0);
  look.localScale = Vector3::one() * radius;
}

void DressPlatform(engine::GameObject& platform, Vector3 size) {
  platform.AddComponent<engine::MeshRenderer>()->mesh = PlatformMesh(size);
}

void PlantUndergrowth(const engine::TerrainCollider& terrain, engine::Transform* parent, int count, float clearing,
                      uint32_t seed) {
  if (!terrain.terrainData || count <= 0) return;
  Vector3 size = terrain.terrainData->size;
  Vector3 corner = terrain.transform().position();
  Vector3 centre = corner + Vector3{size.x / 2, 0, size.z / 2};
  // The rim margin shrinks on small ground: a 12 m side keeps 3 m at each edge. A fixed 5 m would
  // turn the range inside out below a 10 m side.
  float margin_x = std::min(5.0f, size.x / 4), margin_z = std::min(5.0f, size.z / 4);
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> across_x(corner.x + margin_x, corner.x + size.x - margin_x);
  std::uniform_real_distribution<float> across_z(corner.z + margin_z, corner.z + size.z - margin_z);
  std::uniform_real_distribution<float> unit(0, 1);
  auto* plants = engine::GameObject::Create("Vegetation", parent);
  int grass = 0, bushes = 0;
  for (int i = 0; i < count; ++i) {
    // All four numbers are drawn before a spot can be refused, so a wider clearing removes plants
    // without moving the others.
    float x = across_x(random), z = across_z(random), turn = unit(random), grow = unit(random);
    if (std::hypot(x - centre.x, z - centre.z) < clearing) continue;
    float here = terrain.SampleHeight({x, 0, z});
    // The samples are 1 m apart, so a height difference is already the rise per metre. Rises of
    // 0.4 along x and 0.6 along z give 0.6, and the spot is skipped.
    float rise = std::max(std::abs(terrain.SampleHeight({x + 1, 0, z}) - here),
                          std::abs(terrain.SampleHeight({x, 0, z + 1}) - here));
    if (rise > kUndergrowthSlope) continue;
    // Counted by attempt, not by plant kept: skipped spots use up their turn, and `count` is an
    // upper limit.
    bool bush = i % kBushEvery == 0;
    auto* plant = engine::GameObject::Create(bush ? fmt::format("Bush{}", ++bushes) : fmt::format("Grass{}", ++grass),
                                             &plants->transform());
    plant->transform().SetPosition({x, here, z});
    plant->transform().localRotation = engine::Quaternion::Euler(0, 360 * turn, 0);
    plant->transform().localScale = Vector3::one() * (0.75f + 0.6f * grow);
    auto* renderer = plant->AddComponent<engine::MeshRenderer>();
    renderer->mesh = bush ? BushMesh() : GrassTuftMesh();
    renderer->vegetation = true;
    // Too small to shade anything worth a shadow-map texel.
    renderer->castShadows = bush;
  }
}

void LightTheWorld() {
  engine::Environment& air = engine::RenderSettings::environment();
  // The way the light travels: down and toward +x and +z, with a length close to 1.
  air.sunDirection = {0.45f, -0.75f, 0.5f};
  air.sunColor = {1.0f, 0.91f, 0.76f, 1};
  air.sunIntensity = 1.05f;
  air.ambientColor = {0.44f, 0.48f, 0.54f, 1};
  air.skyTop = engine::palette::kSky;
  air.skyHorizon = world_palette::kSkyHaze;
  air.groundColor = Mix(world_palette::kGrass, world_palette::kSkyHaze, 0.5f);
  air.fog = true;
  air.fogStart = 50;
  air.fogEnd = 260;
}

}  // namespace hunt::content
