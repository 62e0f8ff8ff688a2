// The OpenGL renderer on a real context: what it draws where, read back top-down.

#include "engine/render/gl_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/sdl_window.h"
#include "window/gl_test_window.h"
#include "window/window_run.h"

namespace window_test {
namespace {

using engine::render::Batch;
using engine::render::DrawList;
using engine::render::Pixels;
using engine::render::Vertex;

// Draws hand-built triangle lists in a 64 by 48 window and compares single pixels read back from
// it. A test appends quads to the shared draw list, draws the list as a whole and looks up the
// colours it expects. The list is not emptied between the draws of one test, so a later draw
// repeats the earlier quads. gtest builds a new fixture for each test, so nothing carries over
// from one to the next.
class GlRendererTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    // A fatal failure inside the helper ends only the helper; this wrapper ends SetUp too, before
    // a null renderer could be used.
    ASSERT_NO_FATAL_FAILURE(OpenGlWindow("GL renderer test", 64, 48, window_, renderer_));
    list_.width = 64;
    list_.height = 48;
    list_.clearColor = {0, 0, 1, 1};
  }

  // A quad over window pixels [x0, x1) x [y0, y1), with the whole texture on it.
  void Quad(float x0, float y0, float x1, float y1, uint8_t r, uint8_t g, uint8_t b,
            std::shared_ptr<const engine::Texture2D> texture = nullptr, bool clipped = false,
            engine::render::ClipRect clip = {}) {
    // Indices count from the start of the whole list, so each offset is taken before its list
    // grows: a second quad gets vertices 4 to 7 and indices from 6 on.
    auto first = static_cast<uint32_t>(list_.vertices.size());
    list_.vertices.push_back({x0, y0, 0, 0, r, g, b, 255});
    list_.vertices.push_back({x1, y0, 1, 0, r, g, b, 255});
    list_.vertices.push_back({x1, y1, 1, 1, r, g, b, 255});
    list_.vertices.push_back({x0, y1, 0, 1, r, g, b, 255});
    auto index = static_cast<uint32_t>(list_.indices.size());
    for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(first + corner);
    list_.batches.push_back({std::move(texture), index, 6, clipped, clip});
  }

  Rgb At(const Pixels& pixels, int x, int y) {
    size_t at = (static_cast<size_t>(y) * pixels.width + x) * 4;
    return {pixels.rgba[at], pixels.rgba[at + 1], pixels.rgba[at + 2]};
  }

  Pixels DrawAndRead() {
    renderer_->Draw(list_);
    Pixels pixels;
    EXPECT_TRUE(renderer_->ReadPixels(pixels));
    EXPECT_EQ(pixels.width, 64);
    EXPECT_EQ(pixels.height, 48);
    return pixels;
  }

  static void ExpectColour(Rgb actual, Rgb expected, const char* what) {
    EXPECT_LE(Distance(actual, expected), 2) << what << ": " << actual.r << "," << actual.g << "," << actual.b
                                             << " instead of " << expected.r << "," << expected.g << "," << expected.b;
  }

  // Declared before the renderer so that it is destroyed after it.
  std::unique_ptr<engine::backend::SdlWindow> window_;
  std::unique_ptr<engine::render::GlRenderer> renderer_;
  DrawList list_;
};

TEST_F(GlRendererTest, DrawsInWindowPixelsFromTheTopLeftAndClipsToTheBatchRect) {
  // Red over the top-left quarter; green over the whole window clipped to a rect near the bottom right.
  Quad(0, 0, 32, 24, 255, 0, 0);
  // Drawn last and over the whole window, so every sample below would be green if the clip were
  // ignored. The clip covers x 40 to 49 and y 30 to 37.
  Quad(0, 0, 64, 48, 0, 255, 0, nullptr, true, {40, 30, 10, 8});
  Pixels pixels = DrawAndRead();
  ExpectColour(At(pixels, 2, 2), {255, 0, 0}, "the top-left quad");
  ExpectColour(At(pixels, 40, 2), {0, 0, 255}, "the clear colour beside it");
  ExpectColour(At(pixels, 2, 40), {0, 0, 255}, "the clear colour below it");
  ExpectColour(At(pixels, 45, 34), {0, 255, 0}, "inside the clip");
  ExpectColour(At(pixels, 45, 28), {0, 0, 255}, "above the clip");
  ExpectColour(At(pixels, 45, 39), {0, 0, 255}, "below the clip");
  ExpectColour(At(pixels, 38, 34), {0, 0, 255}, "left of the clip");
}

TEST_F(GlRendererTest, BlendsStraightAlphaAndUploadsATextureAgainWhenItsRevisionChanges) {
  auto texture = std::make_shared<engine::Texture2D>();
  texture->width = 1;
  texture->height = 1;
  texture->rgba = {255, 255, 0, 255};
  Quad(0, 0, 64, 48, 255, 255, 255, texture);
  ExpectColour(At(DrawAndRead(), 10, 10), {255, 255, 0}, "the texture");

  // Half-transparent white over the blue clear colour.
  texture->rgba = {255, 255, 255, 128};
  ExpectColour(At(DrawAndRead(), 10, 10), {255, 255, 0}, "the upload kept until the revision changes");
  texture->MarkChanged();
  // White at alpha 128 over blue gives 255 * 128 / 255 = 128 in red and green, and 128 + 127 = 255
  // in blue.
  ExpectColour(At(DrawAndRead(), 10, 10), {128, 128, 255}, "blended over the clear colour");
}

TEST_F(GlRendererTest, SkipsBatchesOutsideTheIndicesAndTexturesWhosePixelsDoNotMatchTheirSize) {
  auto broken = std::make_shared<engine::Texture2D>();
  broken->width = 4;
  broken->height = 4;
  broken->rgba = {0, 0, 0, 255};  // one pixel of sixteen: drawn as plain white
  Quad(0, 0, 64, 48, 255, 0, 0, broken);
  // Asks for indices 600 to 605 of a list that holds 6; the quad before it must still be drawn.
  list_.batches.push_back({nullptr, 600, 6, false, {}});
  ExpectColour(At(DrawAndRead(), 10, 10), {255, 0, 0}, "the vertex colour alone");
}

}  // namespace
}  // namespace window_test
