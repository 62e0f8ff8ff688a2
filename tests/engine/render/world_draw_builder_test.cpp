/*
 * Checks how a camera's view of the world becomes a list of instanced batches: which renderers
 * survive culling, thinning and their on/off switches, how the survivors are grouped, and which
 * far plane, fog and projections go with them. The tests place renderers and usually a camera in
 * the one global World, build a list, then compare its counts, batches and matrices with values
 * worked out by hand. Because that World is shared, the fixture empties it around each test, and
 * tables of scenes empty it again between rows. The thinning rule is also called directly, without
 * a scene.
 */
#include "engine/render/world_draw_builder.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/quality_settings.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/vegetation_thinning.h"

namespace engine::test {
namespace {

using render::BuildWorldDrawList;
using render::MeshBatch;
using render::MeshInstance;
using render::WorldDrawList;

// With this 16:9 shape and a vertical angle of 60 degrees, half the view's height at distance z is
// tan(30) z = 0.577 z, and half its width is 0.577 * 1280 / 720 = 1.026 z. The positions in the
// culling cases depend on those slopes, so another size here moves the edges they test.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Six corners at `radius` around the origin: its bounding sphere is centred with that radius.
std::shared_ptr<Mesh> Diamond(std::string name, float radius = 1) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  for (Vector3 p : {Vector3{radius, 0, 0}, Vector3{-radius, 0, 0}, Vector3{0, radius, 0}, Vector3{0, -radius, 0},
                    Vector3{0, 0, radius}, Vector3{0, 0, -radius}}) {
    MeshVertex& vertex = mesh->vertices.emplace_back();
    vertex.position = p;
  }
  // Two triangles, one on the three positive corners and one on the three negative, so each vertex
  // is used once.
  mesh->indices = {0, 2, 4, 1, 3, 5};
  // Has to come after the vertices are filled in, since the bounds are taken from their positions.
  mesh->RecalculateBounds();
  return mesh;
}

// The reset before a test clears what earlier tests in the same process left in the World, and the
// one after it leaves nothing for the next suite. The helpers hand out raw pointers that the tests
// don't free and should not use past a reset.
class WorldDrawBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Get().Reset(); }
  void TearDown() override { World::Get().Reset(); }

  // A camera at the origin looking along +z, turned by `yaw` degrees about y.
  static Camera* MakeCamera(float yaw = 0) {
    auto* object = GameObject::Create("Eye");
    object->transform().localRotation = Quaternion::Euler(0, yaw, 0);
    return object->AddComponent<Camera>();
  }

  // The position is local to the parent, so it is a world position only when there is no parent. A
  // null mesh is accepted, for the case of a renderer with nothing to draw.
  static MeshRenderer* MakeRenderer(std::shared_ptr<const Mesh> mesh, Vector3 at, Transform* parent = nullptr) {
    // The name is read while `mesh` still holds its pointer, before it is moved into the renderer
    // below.
    auto* object = GameObject::Create(mesh ? mesh->name : "Empty", parent);
    object->transform().localPosition = at;
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    return renderer;
  }

  // Starts from an empty list on each call, so nothing can be left over from an earlier build.
  // Tests about reuse keep a list of their own and call BuildWorldDrawList directly.
  static WorldDrawList Build(const Camera* camera) {
    WorldDrawList list;
    BuildWorldDrawList(camera, kWidth, kHeight, list);
    return list;
  }
};

// Counts what the batches really hold, as a check on the drawnRenderers total the builder reports.
size_t InstanceCount(const WorldDrawList& list) {
  size_t count = 0;
  for (const MeshBatch& batch : list.batches) count += batch.instances.size();
  return count;
}

// Culling has to measure the bounding sphere against the planes, not just its centre. At z = 10
// the right edge is x = 10.26: a centre at 10.5 is about 0.17 outside the slanted plane, so a
// radius of 1 still reaches in. At x = -12 the centre is about 1.21 outside the left plane, more
// than the radius, and the ball is culled.
TEST_F(WorldDrawBuilderTest, SpheresInsideTheFrustumAndDrawDistanceAreDrawnAndTheRestCulled) {
  struct Case {
    const char* name;
    float yaw;
    Vector3 at;
    float radius;
    bool drawn;
  };
  // At 1280x720 and 60 degrees the view reaches about 1.03 z to each side and 0.58 z up and down;
  // the High level draws 400 m.
  const Case cases[] = {
      {"in front", 0, {0, 0, 10}, 1, true},
      {"behind", 0, {0, 0, -10}, 1, false},
      {"left outside", 0, {-20, 0, 10}, 1, false},
      {"right outside", 0, {20, 0, 10}, 1, false},
      {"above outside", 0, {0, 10, 10}, 1, false},
      {"below outside", 0, {0, -10, 10}, 1, false},
      {"straddling the right plane", 0, {10.5f, 0, 10}, 1, true},
      {"just clear of the left plane", 0, {-12.0f, 0, 10}, 1, false},
      {"past the draw distance", 0, {0, 0, 450}, 1, false},
      {"reaching in from past the far plane", 0, {0, 0, 405}, 10, true},
      {"big radius reaching in from behind", 0, {0, 0, -5}, 10, true},
      {"camera turned right sees +x", 90, {10, 0, 0}, 1, true},
      {"camera turned right loses +z", 90, {0, 0, 10}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole table, so without this reset the balls of earlier rows would
    // be counted too.
    World::Get().Reset();
    Camera* camera = MakeCamera(c.yaw);
    MakeRenderer(Diamond("Ball", c.radius), c.at);
    WorldDrawList list = Build(camera);
    ASSERT_TRUE(list.hasCamera);
    EXPECT_EQ(list.drawnRenderers, c.drawn ? 1 : 0);
    // With one ball per row the two totals must be 1 and 0 or the reverse, so a renderer missing
    // from both would be noticed.
    EXPECT_EQ(list.culledRenderers, c.drawn ? 0 : 1);
    EXPECT_EQ(InstanceCount(list), c.drawn ? 1u : 0u);
  }
}

// At z = 30 the right edge is x = 30.8, and a ball at x = 36 is about 3.6 from the slanted plane.
// Its radius of 3 doesn't reach the view, so only its shadow can keep it in the list. The later
// rows take away the shadow or its reach, and the ball is culled.
TEST_F(WorldDrawBuilderTest, AShadowCasterJustOutOfViewIsKeptWhenItsShadowFallsIntoView) {
  // The default sun travels toward -x and down: a ball right of the view throws its shadow left,
  // into it.
  struct Case {
    const char* name;
    int quality;
    Vector3 at;
    float radius;
    bool casts;
    MeshRenderer::Blend blend;
    bool drawn;
  };
  const Case cases[] = {
      {"shadow reaches the view", 2, {36, 0, 30}, 3, true, MeshRenderer::Blend::Opaque, true},
      {"no shadows at Low", 0, {36, 0, 30}, 3, true, MeshRenderer::Blend::Opaque, false},
      {"casts no shadow", 2, {36, 0, 30}, 3, false, MeshRenderer::Blend::Opaque, false},
      {"additive casts none", 2, {36, 0, 30}, 3, true, MeshRenderer::Blend::Additive, false},
      {"past the shadow distance", 2, {100, 0, 80}, 10, true, MeshRenderer::Blend::Opaque, false},
      {"shadow falls away from the view", 2, {-36, 0, 30}, 3, true, MeshRenderer::Blend::Opaque, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    // Set in each row, so the Low level of the second row doesn't carry over into the third.
    ASSERT_TRUE(QualitySettings::SetQualityLevel(c.quality));
    Camera* camera = MakeCamera();
    MeshRenderer* ball = MakeRenderer(Diamond("Ball", c.radius), c.at);
    ball->castShadows = c.casts;
    ball->blend = c.blend;
    EXPECT_EQ(Build(camera).drawnRenderers, c.drawn ? 1 : 0);
  }
}

TEST_F(WorldDrawBuilderTest, ScaleGrowsTheCulledRadiusAndTheParentsPlaceTheRenderer) {
  Camera* camera = MakeCamera();
  // 3 m left of the view's edge at z = 10 (its shadow falls away): a unit ball is out, one scaled
  // by 5 on one axis reaches in.
  MeshRenderer* ball = MakeRenderer(Diamond("Ball"), {-13.3f, 0, 10});
  EXPECT_EQ(Build(camera).drawnRenderers, 0);
  // The ball's centre is about 2.1 from the slanted left plane, outside a radius of 1 but within
  // one of 5. Only z is stretched, so a single long axis has to be enough to widen the sphere.
  ball->transform().localScale = {1, 1, 5};
  EXPECT_EQ(Build(camera).drawnRenderers, 1);

  // A child of a moved, scaled parent: its world place is the parent's transform of its own.
  auto* holder = GameObject::Create("Holder");
  holder->transform().localPosition = {0, 0, 100};
  holder->transform().localScale = {2, 2, 2};
  // The holder doubles the local x of 1 to a world x of 2, and z is the holder's own 100. A
  // direction takes the scale but not the offset, so (1, 0, 0) comes out 2 long.
  MeshRenderer* child = MakeRenderer(Diamond("Child"), {1, 0, 0}, &holder->transform());
  WorldDrawList list = Build(camera);
  ASSERT_EQ(list.drawnRenderers, 2);
  for (const MeshBatch& batch : list.batches) {
    // Each Diamond call makes its own mesh object, so comparing pointers tells the child's batch
    // from the ball's.
    if (batch.mesh != child->mesh) continue;
    const Matrix4& model = batch.instances.at(0).model;
    Vector3 placed = model.MultiplyPoint3x4({0, 0, 0});
    EXPECT_NEAR(placed.x, 2, 1e-4f);
    EXPECT_NEAR(placed.z, 100, 1e-4f);
    EXPECT_NEAR(model.MultiplyVector({1, 0, 0}).x, 2, 1e-4f);
  }
}

TEST_F(WorldDrawBuilderTest, DisabledInactiveAndMeshlessRenderersAreLeftOut) {
  Camera* camera = MakeCamera();
  auto mesh = Diamond("Ball");
  MakeRenderer(mesh, {0, 0, 10});
  MeshRenderer* disabled = MakeRenderer(mesh, {1, 0, 10});
  disabled->SetEnabled(false);
  MeshRenderer* inactive = MakeRenderer(mesh, {-1, 0, 10});
  inactive->gameObject().SetActive(false);
  auto* parent = GameObject::Create("Off parent");
  MakeRenderer(mesh, {0, 1, 10}, &parent->transform());
  // The child's own switches stay on; it is left out only through its parent.
  parent->SetActive(false);
  MakeRenderer(nullptr, {0, -1, 10});
  MeshRenderer* destroyed = MakeRenderer(mesh, {2, 0, 10});
  // Removed at once, so the build below already goes without it. The pointer must not be used
  // after this.
  DestroyImmediate(&destroyed->gameObject());

  WorldDrawList list = Build(camera);
  EXPECT_EQ(list.drawnRenderers, 1);
  EXPECT_EQ(InstanceCount(list), 1u);

  // Switched back on, they are drawn again.
  disabled->SetEnabled(true);
  inactive->gameObject().SetActive(true);
  parent->SetActive(true);
  // The plain ball, the two switched back on and the child of the parent make four. The meshless
  // and the destroyed ones stay out.
  EXPECT_EQ(Build(camera).drawnRenderers, 4);
}

TEST_F(WorldDrawBuilderTest, VegetationIsThinnedToTheDensityKeepingTheSameTreesEveryFrame) {
  Camera* camera = MakeCamera();
  // From above and behind, looking 30 degrees down, the camera takes in the whole field of about
  // 90 by 65 m. A tree missing from the list can then only have been thinned, not culled by the
  // view.
  camera->transform().localPosition = {0, 60, -80};
  camera->transform().localRotation = Quaternion::Euler(30, 0, 0);
  auto tree = Diamond("Tree", 0.5f);
  std::vector<MeshRenderer*> trees;
  for (int i = 0; i < 1000; ++i) {
    // Lays out 40 columns and 25 rows; `i / 40` is a whole-number division on purpose of the row
    // index. Tree 41 is column 1, row 1, at x = -42.7 and z = 2.7. No two trees share a place, so
    // x and z can identify them.
    MeshRenderer* renderer = MakeRenderer(tree, {static_cast<float>(i % 40) * 2.3f - 45, 0, (i / 40) * 2.7f});
    renderer->vegetation = true;
    trees.push_back(renderer);
  }
  // Identifies the kept trees by x and z, read from the translation in elements 12 and 14 of the
  // model matrix. Two instances at one place would make the set smaller than drawnRenderers.
  // Thinned trees count as culled, so the totals still add up to 1000.
  auto kept_set = [&] {
    WorldDrawList list = Build(camera);
    std::set<std::pair<float, float>> kept;
    for (const MeshBatch& batch : list.batches) {
      for (const auto& instance : batch.instances) kept.insert({instance.model.m[12], instance.model.m[14]});
    }
    EXPECT_EQ(kept.size(), static_cast<size_t>(list.drawnRenderers));
    EXPECT_EQ(list.drawnRenderers + list.culledRenderers, 1000);
    return kept;
  };

  ASSERT_TRUE(QualitySettings::SetQualityLevel(2));  // density 1: every tree
  EXPECT_EQ(kept_set().size(), 1000u);

  ASSERT_TRUE(QualitySettings::SetQualityLevel(1));
  float density = CurrentQualityProfile().vegetationDensity;
  auto first = kept_set();
  // The choice is made tree by tree from its position, so the share is only approximate and 60
  // trees either way are accepted.
  EXPECT_NEAR(static_cast<double>(first.size()), density * 1000.0, 60.0);
  // The same trees frame after frame, and after the list's order changes.
  EXPECT_EQ(kept_set(), first);
  trees[3]->SetEnabled(false);
  trees[3]->SetEnabled(true);
  EXPECT_EQ(kept_set(), first);

  // Density is a share of vegetation only: other renderers are never thinned.
  for (MeshRenderer* renderer : trees) renderer->vegetation = false;
  EXPECT_EQ(kept_set().size(), 1000u);
}

// A density outside 0 to 1 acts like the nearer end: -1 keeps none and 2 keeps all. In between the
// share is approximate, so 0.35 may keep 300 to 400 of the 1000 trees instead of exactly 350.
TEST(VegetationThinningTest, KeepsAboutTheDensityShareAndExactlyNoneOrAll) {
  struct Case {
    float density;
    int low, high;  // of 1000 trees on a grid
  };
  const Case cases[] = {{0, 0, 0}, {1, 1000, 1000}, {0.35f, 300, 400}, {0.7f, 650, 750}, {-1, 0, 0}, {2, 1000, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.density);
    int kept = 0;
    for (int i = 0; i < 1000; ++i)
      kept += render::KeepsVegetation({(i % 40) * 2.3f, 0.4f, (i / 40) * 2.7f}, c.density) ? 1 : 0;
    EXPECT_GE(kept, c.low);
    EXPECT_LE(kept, c.high);
  }
  // Within its quarter metre a tree keeps its fate, so a sway does not make it flicker.
  for (int i = 0; i < 100; ++i) {
    // `i * 1.25f` is a multiple of 0.25, so each tree starts 0.05 past a quarter-metre line and
    // the shift takes it to 0.15. For i = 1 that is x = 1.30 and 1.40, both between 1.25 and 1.50.
    Vector3 at{i * 1.25f + 0.05f, 0.05f, 0.05f};
    EXPECT_EQ(render::KeepsVegetation(at, 0.5f), render::KeepsVegetation(at + Vector3{0.1f, 0.1f, 0.1f}, 0.5f));
  }
  // NaN density keeps everything rather than hiding the woods.
  EXPECT_TRUE(render::KeepsVegetation({1, 2, 3}, std::nanf("")));
}

TEST_F(WorldDrawBuilderTest, RenderersOfOneMeshAndLookShareABatchWithTheirOwnTints) {
  Camera* camera = MakeCamera();
  auto pine = Diamond("Pine");
  auto rock = Diamond("Rock");
  for (int i = 0; i < 100; ++i) {
    // From 0 to 99 there are 34 multiples of 3, which leaves 66 pines. Each renderer has its own z
    // of 20 + i, by which its instance can be found again.
    MeshRenderer* renderer = MakeRenderer(i % 3 == 0 ? rock : pine, {static_cast<float>(i % 10) - 5, 0, 20.0f + i});
    renderer->color = {static_cast<float>(i) / 100, 0.5f, 0.25f, 1};
  }
  WorldDrawList list = Build(camera);
  ASSERT_EQ(list.batches.size(), 2u);
  // First appearance order: renderer 0 is a rock.
  EXPECT_EQ(list.batches[0].mesh, rock);
  EXPECT_EQ(list.batches[0].instances.size(), 34u);
  EXPECT_EQ(list.batches[1].mesh, pine);
  EXPECT_EQ(list.batches[1].instances.size(), 66u);
  // Each instance keeps its own renderer's tint, matched through its place.
  for (const MeshBatch& batch : list.batches) {
    for (const auto& instance : batch.instances) {
      // Undoes z = 20 + i to get the renderer's index back; rounding absorbs any float error in
      // the matrix.
      int i = static_cast<int>(std::lround(instance.model.m[14] - 20));
      EXPECT_FLOAT_EQ(instance.tint.r, static_cast<float>(i) / 100);
    }
  }
}

TEST_F(WorldDrawBuilderTest, BatchesSplitByLookAndComeInPassThenBlendOrder) {
  Camera* camera = MakeCamera();
  camera->fieldOfView = 20;  // a zoomed scope: the rifle is still drawn
  auto mesh = Diamond("Shape");
  auto texture = std::make_shared<Texture2D>();
  MeshRenderer* flash = MakeRenderer(mesh, {0, 0, 1}, &camera->transform());
  flash->pass = MeshRenderer::Pass::ViewModel;
  flash->blend = MeshRenderer::Blend::Additive;
  MeshRenderer* rifle = MakeRenderer(mesh, {0.3f, -0.2f, 0.5f}, &camera->transform());
  rifle->pass = MeshRenderer::Pass::ViewModel;
  // Behind the camera: a view-model renderer is never culled.
  MeshRenderer* shell = MakeRenderer(mesh, {0, 0, -3}, &camera->transform());
  shell->pass = MeshRenderer::Pass::ViewModel;
  MeshRenderer* glow = MakeRenderer(mesh, {0, 0, 30});
  glow->blend = MeshRenderer::Blend::Additive;
  MakeRenderer(mesh, {0, 0, 30});
  MakeRenderer(mesh, {0, 0, 31})->shading = MeshRenderer::Shading::Unlit;
  MakeRenderer(mesh, {0, 0, 32})->castShadows = false;
  MakeRenderer(mesh, {0, 0, 33})->texture = texture;

  WorldDrawList list = Build(camera);
  // Eight renderers give seven batches: four opaque world looks, the glow, the rifle and shell
  // together, and the flash.
  ASSERT_EQ(list.batches.size(), 7u);
  // Numbers the groups in their expected order: opaque world 0, additive world 1, opaque view
  // model 2, additive view model 3. The flash was created first and must still come last.
  auto group = [](const MeshBatch& b) {
    return (b.pass == MeshRenderer::Pass::ViewModel ? 2 : 0) + (b.blend == MeshRenderer::Blend::Additive ? 1 : 0);
  };
  std::vector<int> groups;
  for (const MeshBatch& batch : list.batches) groups.push_back(group(batch));
  EXPECT_EQ(groups, (std::vector<int>{0, 0, 0, 0, 1, 2, 3}));
  // Within a group, first appearance: the plain one, unlit, no shadows, textured.
  EXPECT_EQ(list.batches[1].shading, MeshRenderer::Shading::Unlit);
  EXPECT_FALSE(list.batches[2].castShadows);
  EXPECT_EQ(list.batches[3].texture, texture);
  EXPECT_EQ(list.batches[5].instances.size(), 2u);  // rifle and shell
  EXPECT_EQ(list.drawnRenderers, 8);
  EXPECT_EQ(list.culledRenderers, 0);
}

TEST_F(WorldDrawBuilderTest, ASecondBuildReusesTheStorageAndSeesObjectsMove) {
  Camera* camera = MakeCamera();
  auto pine = Diamond("Pine");
  auto rock = Diamond("Rock");
  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < 50; ++i) renderers.push_back(MakeRenderer(i % 2 ? rock : pine, {0, 0, 10.0f + i}));

  WorldDrawList list;
  BuildWorldDrawList(camera, kWidth, kHeight, list);
  ASSERT_EQ(list.batches.size(), 2u);
  // These addresses are only compared, never read through. If the second build allocated new
  // arrays while the old ones were still held, they would differ.
  const MeshInstance* storage[] = {list.batches[0].instances.data(), list.batches[1].instances.data()};

  // Every renderer starts at x = 0, so a refreshed matrix must show a translation of 1 in element
  // 12.
  for (MeshRenderer* renderer : renderers) renderer->transform().localPosition.x += 1;
  BuildWorldDrawList(camera, kWidth, kHeight, list);
  ASSERT_EQ(list.batches.size(), 2u);
  EXPECT_EQ(list.batches[0].instances.data(), storage[0]);
  EXPECT_EQ(list.batches[1].instances.data(), storage[1]);
  for (const MeshBatch& batch : list.batches) {
    for (const auto& instance : batch.instances) EXPECT_FLOAT_EQ(instance.model.m[12], 1);
  }

  // Fewer renderers next frame: the batches keep the room the busier frame grew.
  for (size_t i = 0; i < 40; ++i) renderers[i]->SetEnabled(false);
  BuildWorldDrawList(camera, kWidth, kHeight, list);
  ASSERT_EQ(list.batches.size(), 2u);
  for (const MeshBatch& batch : list.batches) {
    EXPECT_EQ(batch.instances.size(), 5u);
    EXPECT_GE(batch.instances.capacity(), 25u);
  }
}

TEST_F(WorldDrawBuilderTest, NoCameraOrAnOffCameraGivesNoWorld) {
  // Gives the world something to draw, so an empty list is due to the camera and not to an empty
  // scene.
  MakeRenderer(Diamond("Ball"), {0, 0, 10});
  WorldDrawList list;
  BuildWorldDrawList(nullptr, kWidth, kHeight, list);
  EXPECT_FALSE(list.hasCamera);
  EXPECT_TRUE(list.batches.empty());

  Camera* camera = MakeCamera();
  BuildWorldDrawList(camera, kWidth, kHeight, list);
  EXPECT_TRUE(list.hasCamera);
  // The list still holds the ball's batch from the build above, so the next build has to clear it
  // as well as report no camera.
  camera->SetEnabled(false);
  BuildWorldDrawList(camera, kWidth, kHeight, list);
  EXPECT_FALSE(list.hasCamera);
  EXPECT_TRUE(list.batches.empty());
  camera->SetEnabled(true);
  camera->gameObject().SetActive(false);
  BuildWorldDrawList(camera, kWidth, kHeight, list);
  EXPECT_FALSE(list.hasCamera);
  // Switched back on so that the zero height is the only reason left for having no view.
  camera->gameObject().SetActive(true);
  // A minimised window: nothing to draw into.
  BuildWorldDrawList(camera, kWidth, 0, list);
  EXPECT_FALSE(list.hasCamera);
}

TEST_F(WorldDrawBuilderTest, TheQualityLevelPullsInTheFarPlaneAndTheFog) {
  Camera* camera = MakeCamera();
  camera->transform().localPosition = {5, 2, 1};
  // With the High level's 400 m, the fog's end is pulled in from 900 to 400, while its start of
  // 250 is already nearer and stays.
  RenderSettings::environment().fogStart = 250;
  RenderSettings::environment().fogEnd = 900;

  ASSERT_TRUE(QualitySettings::SetQualityLevel(2));
  WorldDrawList high = Build(camera);
  EXPECT_FLOAT_EQ(high.farPlane, QualityProfileFor(2).drawDistance);
  EXPECT_FLOAT_EQ(high.environment.fogEnd, high.farPlane);
  EXPECT_FLOAT_EQ(high.environment.fogStart, 250);
  EXPECT_EQ(high.quality.shadowMapSize, QualityProfileFor(2).shadowMapSize);
  EXPECT_EQ(high.eye, (Vector3{5, 2, 1}));

  ASSERT_TRUE(QualitySettings::SetQualityLevel(0));
  WorldDrawList low = Build(camera);
  EXPECT_FLOAT_EQ(low.farPlane, QualityProfileFor(0).drawDistance);
  EXPECT_LT(low.farPlane, high.farPlane);
  EXPECT_FLOAT_EQ(low.environment.fogEnd, low.farPlane);
  // The start must not end up beyond the end, even where the far plane comes in closer than the
  // 250 set above.
  EXPECT_LE(low.environment.fogStart, low.environment.fogEnd);
  EXPECT_FLOAT_EQ(low.quality.vegetationDensity, QualityProfileFor(0).vegetationDensity);

  // A camera whose own far plane is nearer keeps it; the projection's depth range follows.
  camera->farClipPlane = 50;
  WorldDrawList near_far = Build(camera);
  EXPECT_FLOAT_EQ(near_far.farPlane, 50);
  // After the divide by w, a point on the far plane has depth 1.
  Vector3 far_point = near_far.projection.MultiplyPoint({0, 0, -50});  // view space looks -z
  EXPECT_NEAR(far_point.z, 1, 1e-3f);
  // Numbers no camera should have fall back to sound ones rather than a broken projection.
  camera->farClipPlane = std::nanf("");
  camera->nearClipPlane = -1;
  camera->fieldOfView = 0;
  // Straight ahead of the eye at (5, 2, 1), so it is in view whatever angle replaces the zero.
  MakeRenderer(Diamond("Ball"), {5, 2, 30});
  WorldDrawList odd = Build(camera);
  EXPECT_FLOAT_EQ(odd.farPlane, QualityProfileFor(0).drawDistance);
  EXPECT_GT(odd.nearPlane, 0);
  EXPECT_EQ(odd.drawnRenderers, 1);
  camera->nearClipPlane = 0.1f;
  camera->fieldOfView = 60;
  camera->farClipPlane = 50;

  // The view model keeps its fixed 60 degrees while the camera zooms.
  camera->fieldOfView = 15;
  WorldDrawList zoomed = Build(camera);
  // Element 5 of a projection is 1 / tan(half the vertical angle): about 1.73 at 60 degrees and
  // 7.6 at 15. A larger value means a closer zoom, so the world's projection must grow while the
  // view model's stays at 1.73.
  EXPECT_FLOAT_EQ(zoomed.viewModelProjection.m[5], near_far.viewModelProjection.m[5]);
  EXPECT_NEAR(zoomed.viewModelProjection.m[5], 1 / std::tan(30 * 3.14159265f / 180), 1e-4f);
  EXPECT_GT(zoomed.projection.m[5], near_far.projection.m[5]);
}

}  // namespace
}  // namespace engine::test
