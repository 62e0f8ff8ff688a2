// The OpenGL renderer's world pass on a real context: meshes seen through a camera, read back as
// the window shows them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/backend/sdl_window.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/gl_shadow_projection.h"
#include "window/gl_test_window.h"
#include "window/window_run.h"

namespace window_test {
namespace {

using engine::Color;
using engine::Matrix4;
using engine::Mesh;
using engine::MeshRenderer;
using engine::MeshVertex;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::render::MeshBatch;
using engine::render::MeshInstance;
using engine::render::Pixels;

// Places small meshes before a camera, draws the world with a UI list over it and compares chosen
// pixels with colours worked out by hand. A test fills the shared world list, adjusts its
// environment or quality settings, then draws and reads back; world points are turned into pixels
// with the same matrices the renderer is given, so samples follow the camera. The lists keep their
// contents between the draws of one test, which lets a test change one setting and draw again, but
// means that loops over different scenes must clear the batches first. The shadow projection's
// arithmetic is checked apart, without a window.
constexpr int kSurfaceWidth = 80;
constexpr int kSurfaceHeight = 60;

// A quad a-b-c-d facing `normal`, wound so its front is the side the normal faces (the winding
// rule of engine/render/mesh.h: Cross(b - a, c - a) points against the normal).
void AddQuad(Mesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, Color colour = Color::white(),
             std::array<Vector2, 4> uvs = {}) {
  auto first = static_cast<uint32_t>(mesh.vertices.size());
  // Rounds to the nearest byte without clamping, so mesh colours must lie in 0 to 1: 0.2 becomes
  // 51.
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
  const Vector3 corners[] = {a, b, c, d};
  for (int i = 0; i < 4; ++i) {
    mesh.vertices.push_back(
        {corners[i], normal, uvs[i], byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)});
  }
  // Picks the corner order from the normal, so callers may list corners either way round. For a
  // card facing -z, b - a = (1, 0, 0) and c - a = (1, 1, 0) cross to (0, 0, 1), against the
  // normal, and the order 0, 1, 2 stays. Facing +z the two agree and each triangle is reversed.
  bool agrees = Vector3::Dot(Vector3::Cross(b - a, c - a), normal) > 0;
  for (uint32_t corner : agrees ? std::vector<uint32_t>{0, 2, 1, 0, 3, 2} : std::vector<uint32_t>{0, 1, 2, 0, 2, 3}) {
    mesh.indices.push_back(first + corner);
  }
}

// A cube of side 1 around the origin, its faces facing out.
std::shared_ptr<Mesh> Box(Color colour = Color::white()) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "box";
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-0.5f, 0.5f}) {
      // Fixes one axis at the face and spreads u and v over the other two in cyclic order: for
      // axis 1, y is the side, z is u and x is v. Both faces of an axis list their corners alike,
      // and AddQuad turns the winding of the one that needs it.
      auto point = [&](float u, float v) {
        float p[3];
        p[axis] = side;
        p[(axis + 1) % 3] = u;
        p[(axis + 2) % 3] = v;
        return Vector3{p[0], p[1], p[2]};
      };
      float n[3] = {0, 0, 0};
      // Doubling the side of -0.5 or 0.5 gives a normal of length 1 that points out of the box.
      n[axis] = side * 2;
      AddQuad(*mesh, point(-0.5f, -0.5f), point(0.5f, -0.5f), point(0.5f, 0.5f), point(-0.5f, 0.5f), {n[0], n[1], n[2]},
              colour);
    }
  }
  mesh->RecalculateBounds();
  return mesh;
}

// A square of side 1 in the x-y plane, facing -z (toward an eye at the origin looking along +z)
// or +z.
std::shared_ptr<Mesh> Card(float facingZ, Color colour = Color::white()) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "card";
  AddQuad(*mesh, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, facingZ}, colour);
  mesh->RecalculateBounds();
  return mesh;
}

// A card (facing the eye) whose texture coordinates run 0..2 across and 1..0 up: the texture twice.
std::shared_ptr<Mesh> TwiceTexturedCard() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "textured card";
  AddQuad(*mesh, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1}, Color::white(),
          {Vector2{0, 1}, Vector2{2, 1}, Vector2{2, 0}, Vector2{0, 0}});
  mesh->RecalculateBounds();
  return mesh;
}

// A ground square of `size` metres at y = 0, facing up.
std::shared_ptr<Mesh> Ground(float size) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "ground";
  float h = size / 2;
  AddQuad(*mesh, {-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, {0, 1, 0});
  mesh->RecalculateBounds();
  return mesh;
}

// Scales about the mesh's own origin, then rotates, then moves: a Box scaled by 3 at z = 8 reaches
// from z 6.5 to 9.5. The scale is the same on every axis, so the directions of normals are kept.
Matrix4 Place(Vector3 position, float scale = 1, Quaternion rotation = Quaternion::identity()) {
  return Matrix4::TRS(position, rotation, {scale, scale, scale});
}

// Clamps first, because expected light sums such as ambient plus sun may pass 1, which a pixel
// cannot show.
Rgb ToRgb(Color c) {
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

// Runs from 0 for black to 765 for white.
int Brightness(Rgb c) { return c.r + c.g + c.b; }

std::string Show(Rgb c) { return fmt::format("{},{},{}", c.r, c.g, c.b); }

// Gives each test a level camera at the origin looking along +z, with fog and shadows off, so that
// an unlit mesh shows its plain colour.
class GlWorldTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(OpenGlWindow("GL world test", kSurfaceWidth, kSurfaceHeight, window_, renderer_));
    ui_.width = kSurfaceWidth;
    ui_.height = kSurfaceHeight;
    ui_.clearColor = {0, 0, 0, 1};
    world_.hasCamera = true;
    world_.width = kSurfaceWidth;
    world_.height = kSurfaceHeight;
    world_.projection = Matrix4::Perspective(60, static_cast<float>(kSurfaceWidth) / kSurfaceHeight, 0.1f, 200);
    // Starts equal to the world's projection; a test of the view model pass replaces it to tell
    // the two apart.
    world_.viewModelProjection = world_.projection;
    // The same distance as the far plane in the projection above; change both together.
    world_.farPlane = 200;
    // Plain colours unless a test asks for fog or shadows.
    world_.environment.fog = false;
    world_.quality.shadowMapSize = 0;
    LookFrom({0, 0, 0});
  }

  // The eye, its rotation and the view matrix describe one pose, so they are set together here;
  // changing one alone would leave the renderer with two different cameras.
  void LookFrom(Vector3 eye, Quaternion rotation = Quaternion::identity()) {
    world_.eye = eye;
    world_.eyeRotation = rotation;
    world_.view = Matrix4::View(eye, rotation);
  }

  // The reference returned points into the batch vector, so another Add may leave it dangling.
  // Take it from the last Add of a scene, or finish with it before adding more.
  MeshBatch& Add(std::shared_ptr<const Mesh> mesh, std::vector<MeshInstance> instances,
                 MeshRenderer::Shading shading = MeshRenderer::Shading::Unlit,
                 MeshRenderer::Blend blend = MeshRenderer::Blend::Opaque,
                 MeshRenderer::Pass pass = MeshRenderer::Pass::World) {
    MeshBatch& batch = world_.batches.emplace_back();
    batch.mesh = std::move(mesh);
    batch.instances = std::move(instances);
    batch.shading = shading;
    batch.blend = blend;
    batch.pass = pass;
    return batch;
  }

  // Draws everything in both lists afresh, and returns a copy of the pixels that later draws do
  // not touch. The checks are non-fatal because gtest's fatal ones cannot be used in a method that
  // returns a value.
  Pixels DrawAndRead() {
    renderer_->DrawFrame(world_, ui_);
    Pixels pixels;
    EXPECT_TRUE(renderer_->ReadPixels(pixels));
    EXPECT_EQ(pixels.width, kSurfaceWidth);
    EXPECT_EQ(pixels.height, kSurfaceHeight);
    return pixels;
  }

  // The pixel as the sky alone leaves it: what shows where nothing is drawn.
  Rgb SkyAt(int x, int y) {
    // Sets the batches aside, draws with the same camera and environment, and puts them back. As
    // the list is restored before returning, a caller may pass SkyAt and DrawAndRead as arguments
    // of one call, whose order of evaluation C++ leaves open.
    std::vector<MeshBatch> kept = std::move(world_.batches);
    world_.batches.clear();
    Rgb sky = At(DrawAndRead(), x, y);
    world_.batches = std::move(kept);
    return sky;
  }

  // Rows run from the top, four bytes a pixel: (79, 59) in an 80 wide picture starts at byte (59 *
  // 80 + 79) * 4 = 19196. Nothing checks the range, so x and y must lie inside the picture.
  static Rgb At(const Pixels& pixels, int x, int y) {
    size_t at = (static_cast<size_t>(y) * pixels.width + x) * 4;
    return {pixels.rgba[at], pixels.rgba[at + 1], pixels.rgba[at + 2]};
  }

  // Where a world point lands in the window (top-left origin), through `projection`.
  struct Spot {
    int x, y;
  };
  // Maps -1..1 onto the window and turns y over, since it grows upward in projected space and
  // downward in rows: (0, 0) lands on pixel (40, 30) and y = 1 on row 0. The point must be in
  // front of the eye. The result may lie outside the window, as x = 1 gives column 80.
  Spot SpotOf(Vector3 point, const Matrix4* projection = nullptr) const {
    Vector3 ndc = ((projection ? *projection : world_.projection) * world_.view).MultiplyPoint(point);
    return {static_cast<int>((ndc.x + 1) / 2 * kSurfaceWidth), static_cast<int>((1 - ndc.y) / 2 * kSurfaceHeight)};
  }
  Rgb AtPoint(const Pixels& pixels, Vector3 point) const {
    Spot spot = SpotOf(point);
    EXPECT_TRUE(spot.x >= 0 && spot.x < kSurfaceWidth && spot.y >= 0 && spot.y < kSurfaceHeight)
        << spot.x << "," << spot.y;
    // The check above reports a point outside the window but does not stop the test, so the clamp
    // keeps the read inside the pixel array.
    return At(pixels, std::clamp(spot.x, 0, kSurfaceWidth - 1), std::clamp(spot.y, 0, kSurfaceHeight - 1));
  }

  static void ExpectNear(Rgb actual, Rgb expected, int tolerance, const std::string& what) {
    EXPECT_LE(Distance(actual, expected), tolerance)
        << what << ": " << Show(actual) << " instead of " << Show(expected);
  }

  // The renderer is declared after the window and so is destroyed before it.
  std::unique_ptr<engine::backend::SdlWindow> window_;
  std::unique_ptr<engine::render::GlRenderer> renderer_;
  engine::render::WorldDrawList world_;
  engine::render::DrawList ui_;
};

TEST_F(GlWorldTest, ABoxInFrontShowsItsColourOverASkyBluerUpwardAndGroundBelowTheHorizon) {
  Add(Box(Color::red()), {{Place({0, 0, 5})}});
  Pixels pixels = DrawAndRead();
  ExpectNear(At(pixels, kSurfaceWidth / 2, kSurfaceHeight / 2), {255, 0, 0}, 2, "the box");
  Rgb top = At(pixels, 2, 0);
  // The camera is level, so the horizon runs through the middle of the window and this is the last
  // row above it. Column 2 is well clear of the box.
  Rgb horizon = At(pixels, 2, kSurfaceHeight / 2 - 1);
  // Blue minus red measures how blue the sky is apart from how bright it is.
  EXPECT_GT(top.b - top.r, horizon.b - horizon.r + 40) << Show(top) << " over " << Show(horizon);
  ExpectNear(horizon, ToRgb(world_.environment.skyHorizon), 12, "just above the horizon");
  ExpectNear(At(pixels, 2, kSurfaceHeight - 1), ToRgb(world_.environment.groundColor), 4, "below the horizon");
}

TEST_F(GlWorldTest, TheNearerBoxHidesTheFartherWhicheverIsDrawnFirst) {
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near box drawn first" : "far box drawn first");
    // Without this the second round would still hold the first round's boxes, in the first round's
    // order.
    world_.batches.clear();
    auto near = Box(Color::red());
    auto far = Box({0, 1, 0, 1});
    if (nearFirst) Add(near, {{Place({0, 0, 4})}});
    Add(far, {{Place({0, 0, 8}, 3)}});
    if (!nearFirst) Add(near, {{Place({0, 0, 4})}});
    Pixels pixels = DrawAndRead();
    ExpectNear(At(pixels, kSurfaceWidth / 2, kSurfaceHeight / 2), {255, 0, 0}, 2, "the near box");
    // On the far box's front face, which spans x -1.5 to 1.5 at z = 6.5. Seen from the eye, the
    // near box covers only 0.5 / 3.5 * 6.5 = 0.93 to each side at that depth, so 1.2 is past its
    // edge.
    ExpectNear(AtPoint(pixels, {1.2f, 0, 6.5f}), {0, 255, 0}, 2, "the far box beside it");
  }
}

TEST_F(GlWorldTest, ACardIsSeenFromItsFrontAndCulledFromBehind) {
  struct Case {
    float facingZ;
    bool seen;
  } cases[] = {{-1, true}, {1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seen ? "front toward the eye" : "back toward the eye");
    world_.batches.clear();
    Add(Card(c.facingZ, Color::red()), {{Place({0, 0, 3})}});
    Rgb centre = At(DrawAndRead(), kSurfaceWidth / 2, kSurfaceHeight / 2 - 2);
    if (c.seen) {
      ExpectNear(centre, {255, 0, 0}, 2, "the card");
    } else {
      // Sampled two rows above the middle, to stay off the line where sky meets ground.
      ExpectNear(centre, SkyAt(kSurfaceWidth / 2, kSurfaceHeight / 2 - 2), 2, "the sky through the culled card");
    }
  }
}

TEST_F(GlWorldTest, EachInstanceIsDrawnWhereItsMatrixPutsItInItsOwnTint) {
  // A big batch first, all behind the eye, so the tinted batch's instances start far into the buffer.
  std::vector<MeshInstance> hidden(3000, {Place({0, 0, -50}), {1, 1, 0, 1}});
  // An instance offset that was lost would make the tinted batch read these matrices, and its
  // boxes would vanish behind the eye.
  Add(Box(), hidden);
  const Vector3 places[] = {{-2, 0, 7}, {0, 0, 7}, {2, 0, 7}};
  const Color tints[] = {Color::red(), {0, 1, 0, 1}, {0, 0, 1, 1}};
  Add(Box(), {{Place(places[0]), tints[0]}, {Place(places[1]), tints[1]}, {Place(places[2]), tints[2]}});
  Pixels pixels = DrawAndRead();
  for (int i = 0; i < 3; ++i) ExpectNear(AtPoint(pixels, places[i]), ToRgb(tints[i]), 2, fmt::format("instance {}", i));
  // Halfway between two boxes that end at x = -1.5 and start at x = -0.5, and above their tops at
  // y = 0.5, which also keeps it off the horizon.
  Spot between = SpotOf({-1, 0.8f, 7});
  ExpectNear(At(pixels, between.x, between.y), SkyAt(between.x, between.y), 2, "between the instances");
}

TEST_F(GlWorldTest, TheSunLightsTheFaceTowardItAndAmbientLightAloneTheOthers) {
  world_.environment.sunIntensity = 0.5f;
  Add(Card(-1), {{Place({0, 0, 3})}}, MeshRenderer::Shading::Lit);
  const Color& ambient = world_.environment.ambientColor;
  const Color& sun = world_.environment.sunColor;
  // Expected light on the white card is ambient + intensity * cosine * sun, the cosine being
  // between the normal and the way back to the sun. At 60 degrees it is 0.5, so with intensity 0.5
  // a quarter of the sun's colour is added; from behind it is negative and counts as none.
  struct Case {
    const char* what;
    Vector3 sunDirection;  // where the light travels
    Color expected;
  } cases[] = {
      {"sun straight onto the face",
       {0, 0, 1},
       {ambient.r + 0.5f * sun.r, ambient.g + 0.5f * sun.g, ambient.b + 0.5f * sun.b, 1}},
      {"sun behind the face", {0, 0, -1}, ambient},
      {"sun grazing at 60 degrees",
       {0, -0.8660254f, 0.5f},
       {ambient.r + 0.25f * sun.r, ambient.g + 0.25f * sun.g, ambient.b + 0.25f * sun.b, 1}},
  };
  for (const Case& c : cases) {
    world_.environment.sunDirection = c.sunDirection;
    ExpectNear(At(DrawAndRead(), kSurfaceWidth / 2, kSurfaceHeight / 2), ToRgb(c.expected), 3, c.what);
  }
}

TEST_F(GlWorldTest, ABoxOverTheGroundShadowsItOnlyWithAShadowMap) {
  // The eye above the ground looking down ahead; the sun slanting toward +x.
  LookFrom({0, 4, 0}, Quaternion::Euler(25, 0, 0));
  // Light falls one metre for each metre it moves toward +x, so the box, from y = 1 to 2, shades
  // the ground from x = 0.5 to 2.5. The open points lie outside that strip.
  world_.environment.sunDirection = {1, -1, 0};
  world_.quality.shadowDistance = 30;
  Add(Ground(60), {{Place({0, 0, 10})}}, MeshRenderer::Shading::Lit);
  Add(Box(), {{Place({0, 1.5f, 10})}}, MeshRenderer::Shading::Lit);
  const Vector3 underTheBox{1.5f, 0, 10};  // 1.5 m down the sunlight from the box's centre
  const Vector3 openGround[] = {{-2.5f, 0, 10}, {3, 0, 6}, {-3, 0, 18}, {4, 0, 14}};
  // SetUp left the shadow map size at 0, so this picture is the unshadowed reference for each size
  // below.
  Pixels unshadowed = DrawAndRead();
  Rgb open = AtPoint(unshadowed, openGround[0]);
  ExpectNear(AtPoint(unshadowed, underTheBox), open, 3, "under the box without a shadow map");
  // Sizes switched mid-run, as a quality change does.
  for (int mapSize : {2048, 512, 1024}) {
    SCOPED_TRACE(fmt::format("shadow map {}", mapSize));
    world_.quality.shadowMapSize = mapSize;
    Pixels pixels = DrawAndRead();
    Rgb shade = AtPoint(pixels, underTheBox);
    // 100 is out of a possible 765, so the shade must be plainly darker and not just a rounding
    // difference.
    EXPECT_LT(Brightness(shade), Brightness(open) - 100) << Show(shade) << " against " << Show(open);
    // No speckles of self-shadow on the lit ground.
    for (Vector3 point : openGround) ExpectNear(AtPoint(pixels, point), AtPoint(unshadowed, point), 3, "open ground");
  }
}

TEST(ShadowProjectionTest, TheBoxFollowsTheEyeInWholeTexelsAndCoversItsDistance) {
  constexpr int kMapSize = 1024;
  constexpr float kDistance = 50;
  const Vector3 sun{-0.4f, -0.8f, 0.45f};
  const Vector3 landmark{3, 0, 7};
  double firstFraction[2] = {};
  for (int step = 0; step < 40; ++step) {
    // Each step moves the eye about 0.03 m. A box about 100 m wide over 1024 texels has texels of
    // about 0.1 m, so most steps are a fraction of a texel, and a box that simply followed the eye
    // would shift the landmark within its texel.
    Vector3 eye{0.013f * static_cast<float>(step), 1.7f, 0.029f * static_cast<float>(step)};
    engine::render::ShadowProjection shadow = engine::render::SunShadowProjection(eye, sun, kDistance, kMapSize);
    Vector3 at = shadow.textureMatrix.MultiplyPoint(landmark);
    // Where the landmark falls inside its texel stays put while the eye walks.
    double fraction[2] = {at.x * kMapSize - std::floor(at.x * kMapSize), at.y * kMapSize - std::floor(at.y * kMapSize)};
    for (int axis = 0; axis < 2; ++axis) {
      // The first step sets the reference for the rest. Comparing with it, and not with the step
      // before, keeps a slow drift from passing unnoticed.
      if (step == 0) firstFraction[axis] = fraction[axis];
      EXPECT_NEAR(fraction[axis], firstFraction[axis], 0.02) << "step " << step << " axis " << axis;
    }
    Vector3 centre = shadow.textureMatrix.MultiplyPoint(eye);
    // Moving in whole texels leaves the eye slightly off centre, so it need only stay well inside
    // the box on all three axes.
    for (float v : {centre.x, centre.y, centre.z}) EXPECT_TRUE(v > 0.1f && v < 0.9f) << v;
  }
  auto inside = [](Vector3 p) { return p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1 && p.z >= 0 && p.z <= 1; };
  engine::render::ShadowProjection shadow = engine::render::SunShadowProjection({}, {0, -1, 0}, kDistance, kMapSize);
  // With the sun overhead, ground distances can be read directly: 45 m out on both axes at once is
  // inside, while 55 m along either one is outside.
  EXPECT_TRUE(inside(shadow.textureMatrix.MultiplyPoint({kDistance * 0.9f, 0, -kDistance * 0.9f})));
  EXPECT_FALSE(inside(shadow.textureMatrix.MultiplyPoint({kDistance * 1.1f, 0, 0})));
  EXPECT_FALSE(inside(shadow.textureMatrix.MultiplyPoint({0, 0, -kDistance * 1.1f})));
  // A caster high above the box still lands in the map's depth.
  EXPECT_TRUE(inside(shadow.textureMatrix.MultiplyPoint({0, 100, 0})));
  // No usable sun: straight down, not NaN.
  Vector3 fallback =
      engine::render::SunShadowProjection({}, {0, 0, 0}, kDistance, kMapSize).textureMatrix.MultiplyPoint({});
  EXPECT_TRUE(std::isfinite(fallback.x) && std::isfinite(fallback.y) && std::isfinite(fallback.z));
}

TEST_F(GlWorldTest, FogTurnsAFarBoxIntoTheHorizonColourAndLeavesANearOne) {
  world_.environment.fog = true;
  world_.environment.fogStart = 10;
  world_.environment.fogEnd = 60;
  const Vector3 nearBox{-1.5f, 0, 5};
  const Vector3 farBox{20, 0, 55};
  // The near box lies wholly before the fog's start at 10. The far one, 6 m wide, begins at z =
  // 52, close to the fog's end at 60, so a little of its red may remain; hence the wide tolerance
  // of 30.
  Add(Box(Color::red()), {{Place(nearBox)}, {Place(farBox, 6)}});
  for (bool pixelFog : {true, false}) {
    SCOPED_TRACE(pixelFog ? "fog per pixel" : "fog per vertex");
    world_.quality.pixelFog = pixelFog;
    Pixels pixels = DrawAndRead();
    ExpectNear(AtPoint(pixels, nearBox), {255, 0, 0}, 2, "the near box");
    ExpectNear(AtPoint(pixels, farBox), ToRgb(world_.environment.skyHorizon), 30, "the far box");
  }
  world_.environment.fog = false;
  // Shows that the far box really covers the sampled pixel, so the horizon colour above came from
  // fog and not from bare sky.
  ExpectNear(AtPoint(DrawAndRead(), farBox), {255, 0, 0}, 2, "the far box without fog");
}

TEST_F(GlWorldTest, AScaledDownWorldStillFillsTheWindow) {
  Add(Box(Color::red()), {{Place({0, 0, 5})}});
  for (float scale : {1.0f, 0.5f, 0.3f}) {
    SCOPED_TRACE(fmt::format("resolution scale {}", scale));
    world_.quality.resolutionScale = scale;
    Pixels pixels = DrawAndRead();
    ExpectNear(At(pixels, kSurfaceWidth / 2, kSurfaceHeight / 2), {255, 0, 0}, 2, "the box");
    // Corners are sampled because a smaller picture that was not stretched over the window would
    // miss some of them, while the centre might still look right.
    ExpectNear(At(pixels, kSurfaceWidth - 1, 0), ToRgb(world_.environment.skyTop), 40, "the top right corner");
    ExpectNear(At(pixels, 0, kSurfaceHeight - 1), ToRgb(world_.environment.groundColor), 8, "the bottom left corner");
    ExpectNear(At(pixels, kSurfaceWidth - 1, kSurfaceHeight - 1), ToRgb(world_.environment.groundColor), 8,
               "the bottom right corner");
  }
}

TEST_F(GlWorldTest, AnAdditiveFlashAddsItsColourScaledByItsAlpha) {
  Add(Card(-1, {0.2f, 0.2f, 0.2f, 1}), {{Place({0, 0, 6}, 4)}});
  MeshBatch& flash = Add(Card(-1), {{Place({0, 0, 3})}}, MeshRenderer::Shading::Unlit, MeshRenderer::Blend::Additive);
  struct Case {
    Color tint;
    Rgb expected;
  } cases[] = {{{0.5f, 0.25f, 0, 1}, {51 + 128, 51 + 64, 51}}, {{0.5f, 0.25f, 0, 0.5f}, {51 + 64, 51 + 32, 51}}};
  for (const Case& c : cases) {
    flash.instances[0].tint = c.tint;
    ExpectNear(At(DrawAndRead(), kSurfaceWidth / 2, kSurfaceHeight / 2), c.expected, 3,
               fmt::format("alpha {}", c.tint.a));
  }
}

TEST_F(GlWorldTest, TheViewModelIsDrawnOverNearerWorldBoxesThroughItsOwnProjection) {
  world_.projection = Matrix4::Perspective(90, static_cast<float>(kSurfaceWidth) / kSurfaceHeight, 0.1f, 200);
  world_.viewModelProjection = Matrix4::Perspective(30, static_cast<float>(kSurfaceWidth) / kSurfaceHeight, 0.05f, 10);
  // The front of this box is at z = 0.75 and that of the view model at z = 2.5, so a depth test
  // between the two would hide the green one.
  Add(Box(Color::red()), {{Place({0, 0, 1.5f}, 1.5f)}});
  Add(Box({0, 1, 0, 1}), {{Place({0, 0, 3})}}, MeshRenderer::Shading::Unlit, MeshRenderer::Blend::Opaque,
      MeshRenderer::Pass::ViewModel);
  Pixels pixels = DrawAndRead();
  ExpectNear(At(pixels, kSurfaceWidth / 2, kSurfaceHeight / 2), {0, 255, 0}, 2, "the view model at the centre");
  // Inside the view model's edge through its narrow projection; outside it through the world's.
  Spot edge = SpotOf({0, 0.4f, 2.5f}, &world_.viewModelProjection);
  // The point is just under the box's top at 0.5 and lands near row 12 through the 30 degree
  // projection. Through the world's 90 degrees the top would come no higher than row 24, so green
  // at row 13 proves which projection was used. The check keeps that sample apart from the one at
  // row 1.
  ASSERT_GT(edge.y, 2);
  ExpectNear(At(pixels, kSurfaceWidth / 2, edge.y + 1), {0, 255, 0}, 2, "the view model near its edge");
  ExpectNear(At(pixels, kSurfaceWidth / 2, 1), {255, 0, 0}, 2, "the world box around it");
}

TEST_F(GlWorldTest, TheUiIsDrawnOverTheWorldAndAloneWithoutACamera) {
  Add(Box(Color::red()), {{Place({0, 0, 5})}});
  ui_.vertices = {{0, 0, 0, 0, 0, 0, 255, 255},
                  {20, 0, 1, 0, 0, 0, 255, 255},
                  {20, 10, 1, 1, 0, 0, 255, 255},
                  {0, 10, 0, 1, 0, 0, 255, 255}};
  ui_.indices = {0, 1, 2, 0, 2, 3};
  ui_.batches.push_back({nullptr, 0, 6, false, {}});
  Pixels pixels = DrawAndRead();
  ExpectNear(At(pixels, 5, 5), {0, 0, 255}, 2, "the UI quad");
  ExpectNear(At(pixels, kSurfaceWidth / 2, kSurfaceHeight / 2), {255, 0, 0}, 2, "the world beside it");

  // The box stays in the list and only the camera goes, so black in the middle shows that the
  // whole world pass, sky included, was left out.
  world_.hasCamera = false;
  pixels = DrawAndRead();
  ExpectNear(At(pixels, 5, 5), {0, 0, 255}, 2, "the UI quad without a world");
  ExpectNear(At(pixels, kSurfaceWidth / 2, kSurfaceHeight / 2), {0, 0, 0}, 2, "the UI's clear colour");
}

TEST_F(GlWorldTest, TheTextureIsReadAtTheMeshCoordinatesRepeatedAndTimesTheTint) {
  auto texture = std::make_shared<engine::Texture2D>();
  texture->width = 2;
  texture->height = 1;
  texture->rgba = {255, 0, 0, 255, 0, 255, 0, 255};  // red, green
  MeshBatch& batch = Add(TwiceTexturedCard(), {{Place({0, 0, 3}, 4), {1, 0.5f, 1, 1}}});
  batch.texture = texture;
  Pixels pixels = DrawAndRead();
  // Texel centres at a quarter of each repeat, across the card's four metres.
  const Rgb expected[] = {{255, 0, 0}, {0, 128, 0}, {255, 0, 0}, {0, 128, 0}};  // green halved by the tint
  // The texture repeats every 2 m across the card, so a texel is 1 m wide and x = -1.5, -0.5, 0.5
  // and 1.5 fall on texel centres, where u is 0.25, 0.75, 1.25 and 1.75. Blending between
  // neighbours is weakest there.
  for (int i = 0; i < 4; ++i) {
    ExpectNear(AtPoint(pixels, {-2 + 0.5f + static_cast<float>(i), 0, 3}), expected[i], 16,
               fmt::format("quarter {}", i));
  }
}

TEST_F(GlWorldTest, AChangedMeshIsUploadedAgainAndABrokenOneIsNotDrawn) {
  auto card = Card(-1, Color::red());
  MeshBatch& batch = Add(card, {{Place({0, 0, 3})}});
  ExpectNear(At(DrawAndRead(), kSurfaceWidth / 2, kSurfaceHeight / 2), {255, 0, 0}, 2, "the first upload");
  // Edits the mesh the batch already shares, without marking it, so the next draw must still show
  // red.
  for (MeshVertex& v : card->vertices) v.r = 0, v.b = 255;
  ExpectNear(At(DrawAndRead(), kSurfaceWidth / 2, kSurfaceHeight / 2), {255, 0, 0}, 2,
             "kept until the revision changes");
  card->MarkChanged();
  ExpectNear(At(DrawAndRead(), kSurfaceWidth / 2, kSurfaceHeight / 2), {0, 0, 255}, 2, "uploaded again");

  auto broken = Card(-1, Color::red());
  // The card has four vertices, so 99 points past the end of them.
  broken->indices.back() = 99;
  batch.mesh = broken;
  ExpectNear(At(DrawAndRead(), kSurfaceWidth / 2, kSurfaceHeight / 2 - 2),
             SkyAt(kSurfaceWidth / 2, kSurfaceHeight / 2 - 2), 2, "the sky where the broken mesh would be");
}

}  // namespace
}  // namespace window_test
