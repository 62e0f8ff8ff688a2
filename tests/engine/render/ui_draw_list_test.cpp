/*
 * Builds canvases in code, turns them into a DrawList for a given screen size and checks the
 * vertices, batches and clear colour that come out. Many tests give a graphic a colour of its own,
 * and BoundsOf finds its place on screen from that colour. Build sets the screen size first, so
 * the taps and pointer moves that follow work at the size just drawn. Rect positions count y
 * upward, while vertices and pointer positions count y downward from the top. At 1920x1080 the
 * scale is 1 and one unit is one pixel.
 */
#include "engine/render/ui_draw_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/font_atlas.h"
#include "engine/render/palette.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_scene.h"

namespace engine::test {
namespace {

using render::DrawList;
using render::Vertex;

// Starts inside out, with the minimum at the largest float and the maximum at the lowest, so the
// first vertex sets both. With no vertex it stays that way and width() means nothing: check
// vertices first.
struct Box {
  float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
  float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
  int vertices = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  Vector2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

// Clamps, then rounds to the nearest byte: 0.2 gives 51, and 0.5 gives 127.5 and so 128. The draw
// list has to round alike, as SameColour compares exactly.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// An exact match on four bytes, so a graphic that is tinted or faded on the way no longer counts
// as its own colour.
bool SameColour(const Vertex& v, Color c) {
  return v.r == Byte(c.r) && v.g == Byte(c.g) && v.b == Byte(c.b) && v.a == Byte(c.a);
}

// The bounds of every vertex drawn in `colour`: the test scenes give each graphic its own.
Box BoundsOf(const DrawList& list, Color colour) {
  Box box;
  for (const Vertex& v : list.vertices) {
    if (!SameColour(v, colour)) continue;
    box.x0 = std::min(box.x0, v.x);
    box.y0 = std::min(box.y0, v.y);
    box.x1 = std::max(box.x1, v.x);
    box.y1 = std::max(box.y1, v.y);
    ++box.vertices;
  }
  return box;
}

const Vertex* FirstOf(const DrawList& list, auto&& matches) {
  for (const Vertex& v : list.vertices) {
    if (matches(v)) return &v;
  }
  return nullptr;
}

constexpr Color kButtonColour{0.2f, 0.4f, 0.6f, 1};
constexpr Color kTextColour{0.9f, 0.1f, 0.3f, 1};

class UiDrawListTest : public UiScene {
 protected:
  // A root canvas scaled with the screen from 1920x1080, matching width and height equally.
  Canvas* MakeScaledCanvas(const std::string& name, int sorting_order = 0) {
    Canvas* canvas = MakeCanvas(name, sorting_order);
    canvas->gameObject().AddComponent<CanvasScaler>();
    return canvas;
  }

  DrawList Build(int width, int height) {
    Screen::SetSize(width, height);
    DrawList list;
    render::BuildUiDrawList(width, height, list);
    return list;
  }

  Image* AddImage(RectTransform* rect, Color colour) {
    auto* image = rect->gameObject().AddComponent<Image>();
    image->color = colour;
    return image;
  }

  Text* AddText(RectTransform* rect, const std::string& words, int size, TextAnchor alignment) {
    auto* text = rect->gameObject().AddComponent<Text>();
    text->text = words;
    text->fontSize = size;
    text->alignment = alignment;
    text->color = kTextColour;
    return text;
  }
};

// A 200x80 button 40 units in from the bottom-right corner: where its anchors put it at 16:9, 4:3
// and 20:9, and a tap at the pixel where it was drawn reaches it at each.
TEST_F(UiDrawListTest, AnchoredButtonIsDrawnAndTappedWhereItsAnchorsSayAtEveryAspectRatio) {
  Canvas* canvas = MakeScaledCanvas("Menu");
  RectTransform* rect = MakeRect("Corner", *canvas, {-40, 40}, {200, 80});
  // Anchors and pivot in the bottom-right corner make {-40, 40} the offset of the button's own
  // bottom-right corner from that of the screen.
  rect->anchorMin = rect->anchorMax = rect->pivot = {1, 0};
  AddImage(rect, kButtonColour);
  int clicks = 0;
  rect->gameObject().AddComponent<Button>()->onClick.Add([&] { ++clicks; });

  struct Case {
    int width, height;
  };
  for (Case c : {Case{1280, 720}, Case{1024, 768}, Case{2400, 1080}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    // The mean of the two logarithms is the geometric mean of the two ratios: 1024x768 gives the
    // root of 0.533 * 0.711, about 0.616, so the 200-unit button is about 123 pixels wide;
    // 2400x1080 gives about 1.118.
    float scale = std::exp2((std::log2(c.width / 1920.0f) + std::log2(c.height / 1080.0f)) / 2);
    Box box = BoundsOf(Build(c.width, c.height), kButtonColour);
    ASSERT_EQ(box.vertices, 4);
    EXPECT_NEAR(box.x1, c.width - 40 * scale, 0.5f);
    EXPECT_NEAR(box.y1, c.height - 40 * scale, 0.5f);
    EXPECT_NEAR(box.width(), 200 * scale, 0.5f);
    EXPECT_NEAR(box.height(), 80 * scale, 0.5f);

    // clicks runs on through the three sizes, so the tap is judged by the difference.
    int before = clicks;
    EXPECT_EQ(ClickAtScreen({box.x0 + 2, box.y0 + 2}), ClickResult::Ok);
    EXPECT_EQ(clicks, before + 1);
    // Three pixels left of the drawn edge misses, so the tap area ends where the picture does.
    EXPECT_EQ(ClickAtScreen({box.x0 - 3, box.y0 + 2}), ClickResult::NotFound);
  }
}

TEST_F(UiDrawListTest, DefaultScreenLaysOutAsTheReferenceResolution) {
  Canvas* canvas = MakeScaledCanvas("Menu");
  AddImage(MakeRect("Centre", *canvas, {100, 0}, {200, 80}), kButtonColour);
  Box box = BoundsOf(Build(Screen::kDefaultWidth, Screen::kDefaultHeight), kButtonColour);
  // The centre is at 960 + 100 and half the width is 100, so the left edge is at 960; the top is
  // at 540 - 40 = 500.
  EXPECT_NEAR(box.x0, 960 + 100 - 100, 1e-3f);
  EXPECT_NEAR(box.y0, 540 - 40, 1e-3f);
}

TEST_F(UiDrawListTest, TextGlyphsStayInsideTheRectAtTheAlignmentAsked) {
  ASSERT_TRUE(render::FontAtlas::Shared().HasFace(render::FontFace::Regular));
  Canvas* canvas = MakeScaledCanvas("Menu");
  RectTransform* rect = MakeRect("Label", *canvas, {0, 0}, {600, 200});
  Text* text = AddText(rect, "Hunt", 40, TextAnchor::UpperLeft);
  struct Case {
    TextAnchor alignment;
    int column, row;  // 0 start, 1 middle, 2 end
  };
  // The 600x200 rect is centred on the screen, which gives x 660..1260 and y 440..640.
  const float left = 960 - 300, top = 540 - 100, right = 960 + 300, bottom = 540 + 100;
  for (Case c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 1, 1},
                 Case{TextAnchor::LowerRight, 2, 2}, Case{TextAnchor::UpperRight, 2, 0}}) {
    SCOPED_TRACE(ToString(c.alignment));
    text->alignment = c.alignment;
    Box box = BoundsOf(Build(1920, 1080), kTextColour);
    ASSERT_EQ(box.vertices, 4 * 4);  // one quad per letter
    EXPECT_GE(box.x0, left);
    EXPECT_LE(box.x1, right);
    EXPECT_GE(box.y0, top);
    EXPECT_LE(box.y1, bottom);
    EXPECT_GT(box.height(), 20);  // letters of a 40-unit font
    if (c.column == 0) {
      EXPECT_LT(box.x0 - left, 10);
    }
    if (c.column == 1) {
      EXPECT_NEAR(box.centre().x, 960, 4);
    }
    if (c.column == 2) {
      EXPECT_LT(right - box.x1, 10);
    }
    if (c.row == 0) {
      EXPECT_LT(box.y0 - top, 14);
    }
    if (c.row == 1) {
      EXPECT_NEAR(box.centre().y, 540, 10);
    }
    if (c.row == 2) {
      EXPECT_LT(bottom - box.y1, 16);
    }
  }
}

TEST_F(UiDrawListTest, TextWrapsBetweenWordsAndBestFitShrinksToTheRect) {
  Canvas* canvas = MakeScaledCanvas("Menu");
  RectTransform* rect = MakeRect("Label", *canvas, {0, 0}, {300, 120});
  Text* text = AddText(rect, "A long sentence that cannot fit at this size", 60, TextAnchor::UpperLeft);
  // The rect covers x 810..1110 and y 480..600. Size 60 is too large for it: wrapping keeps the
  // width, but nothing keeps the height.
  Box overflowing = BoundsOf(Build(1920, 1080), kTextColour);
  EXPECT_GE(overflowing.x0, 960 - 150);
  EXPECT_LE(overflowing.x1, 960 + 150 + 0.5f);  // wrapped to the width...
  EXPECT_GT(overflowing.height(), 120);         // ...and running past the bottom

  // The size is now chosen between 8 and 60, and the text has to stay inside y 480..600.
  text->bestFit = true;
  text->resizeTextMinSize = 8;
  text->resizeTextMaxSize = 60;
  Box fitted = BoundsOf(Build(1920, 1080), kTextColour);
  EXPECT_GE(fitted.y0, 540 - 60);
  EXPECT_LE(fitted.y1, 540 + 60);
  EXPECT_LE(fitted.x1, 960 + 150 + 0.5f);
  EXPECT_GT(fitted.height(), 40);  // shrunk only as far as needed: still more than one small line
}

TEST_F(UiDrawListTest, ButtonTintFollowsDisabledHoveredAndPressedStates) {
  Canvas* canvas = MakeScaledCanvas("Menu");
  RectTransform* rect = MakeRect("Play", *canvas, {0, 0}, {200, 80});
  AddImage(rect, Color::white());
  auto* button = rect->gameObject().AddComponent<Button>();
  // The button is the sole graphic in the scene, so the first vertex is one of its own, and its
  // image is white, so the vertex has the state's tint unchanged. An empty list fails the check
  // and yields a blank vertex, since front() on an empty vector is undefined.
  auto tint_drawn = [&] {
    DrawList list = Build(1920, 1080);
    EXPECT_FALSE(list.vertices.empty());
    return list.vertices.empty() ? Vertex{} : list.vertices.front();
  };
  auto expect = [](const Vertex& v, Color c) { EXPECT_TRUE(SameColour(v, c)) << int(v.r) << " " << int(v.a); };

  expect(tint_drawn(), button->colors.normalColor);
  PointerMove({960, 540});
  expect(tint_drawn(), button->colors.highlightedColor);
  PointerDown({960, 540});
  expect(tint_drawn(), button->colors.pressedColor);
  PointerMove({10, 10});  // held, slid off
  expect(tint_drawn(), button->colors.normalColor);
  // The press is still held, so coming back shows the pressed colour without a new PointerDown,
  // and the release below counts as a click.
  PointerMove({960, 540});
  expect(tint_drawn(), button->colors.pressedColor);
  EXPECT_EQ(PointerUp({960, 540}), ClickResult::Ok);
  // The pointer still rests on the button, so disabled has to win over highlighted.
  button->interactable = false;
  expect(tint_drawn(), button->colors.disabledColor);
  // Moved away before the button is enabled again, or it would be drawn highlighted.
  PointerMove({10, 10});
  button->interactable = true;
  expect(tint_drawn(), button->colors.normalColor);
}

TEST_F(UiDrawListTest, FilledImageCoversItsFillAmount) {
  Canvas* canvas = MakeScaledCanvas("Menu");
  RectTransform* rect = MakeRect("Bar", *canvas, {0, 0}, {400, 100});  // x 760..1160, y 490..590
  Image* image = AddImage(rect, kButtonColour);
  image->type = Image::Type::Filled;
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    float x0, y0, x1, y1;
  };
  // The amount is a share of the rect along the fill: 0.25 of 400 is 100, so x runs 760..860 from
  // the left and 1060..1160 from the right. Vertical with origin 1 starts at the top: 0.4 of 100
  // is 40, so y runs 490..530. A quarter turn of Radial360 covers the lower left quarter.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.25f, 760, 490, 860, 590},
      {Image::FillMethod::Horizontal, 1, 0.25f, 1060, 490, 1160, 590},
      {Image::FillMethod::Vertical, 1, 0.4f, 760, 490, 1160, 530},
      // From the bottom, clockwise on screen: over the left side up to the top.
      {Image::FillMethod::Radial360, 0, 0.5f, 760, 490, 960, 590},
      {Image::FillMethod::Radial360, 0, 0.25f, 760, 540, 960, 590},
      {Image::FillMethod::Radial90, 0, 1.0f, 760, 490, 1160, 590},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " " << c.amount);
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->SetFillAmount(c.amount);
    Box box = BoundsOf(Build(1920, 1080), kButtonColour);
    EXPECT_NEAR(box.x0, c.x0, 0.5f);
    EXPECT_NEAR(box.y0, c.y0, 0.5f);
    EXPECT_NEAR(box.x1, c.x1, 0.5f);
    EXPECT_NEAR(box.y1, c.y1, 0.5f);
  }
  // Nothing is emitted for zero, not even a quad without area.
  image->SetFillAmount(0);
  EXPECT_EQ(BoundsOf(Build(1920, 1080), kButtonColour).vertices, 0);

  // A bar with a bordered sprite stays sliced as it fills, so its rounded ends keep their shape:
  // the left end's full border, then the middle cut at the fill.
  auto bar = std::make_shared<Texture2D>(Texture2D{"Bar", 32, 32, std::vector<uint8_t>(32 * 32 * 4, 255)});
  // Ten pixels of border on each side. The sprite is plain white, so the vertices keep
  // kButtonColour and BoundsOf still finds them.
  bar->border = {10, 10, 10, 10};
  image->sprite = bar;
  image->fillMethod = Image::FillMethod::Horizontal;
  image->fillOrigin = 0;
  image->SetFillAmount(0.5f);
  DrawList list = Build(1920, 1080);
  Box box = BoundsOf(list, kButtonColour);
  EXPECT_NEAR(box.x0, 760, 0.5f);
  EXPECT_NEAR(box.x1, 960, 0.5f);
  // The columns are 760..770 and 770..960; the right border would start at 1150, past the cut at
  // 960, and is not drawn.
  EXPECT_EQ(box.vertices, 6 * 4);  // two columns of three
  // u runs from 0 to 1, so the search for the minimum starts at 1. The vertices at x = 770 are
  // where the left border ends.
  float left_edge_u = 1;
  for (const Vertex& v : list.vertices) {
    if (SameColour(v, kButtonColour) && std::abs(v.x - 770) < 0.5f) left_edge_u = std::min(left_edge_u, v.u);
  }
  // The end drawn at its own size, not stretched: a third of the sprite in, wherever it is read from.
  auto packed = render::FontAtlas::Shared().Packed(*bar);
  ASSERT_TRUE(packed.has_value());
  // The border ends at 10/32 = 0.3125 of the sprite, which is then mapped into the part of the
  // atlas the sprite occupies.
  EXPECT_NEAR(left_edge_u, packed->u0 + (packed->u1 - packed->u0) * 10.0f / 32, 1e-4f);
}

TEST_F(UiDrawListTest, CanvasGroupAlphasMultiplyDownTheTree) {
  Canvas* canvas = MakeScaledCanvas("Menu");
  RectTransform* outer = MakeStretched("Outer", *canvas);
  outer->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  RectTransform* inner = MakeStretched("Inner", *outer);
  inner->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  AddImage(MakeRect("Icon", *inner), {1, 1, 1, 0.8f});
  DrawList list = Build(1920, 1080);
  ASSERT_EQ(list.vertices.size(), 4u);
  // 0.5 * 0.5 * 0.8 = 0.2, which is byte 51.
  EXPECT_EQ(list.vertices[0].a, Byte(0.2f));

  outer->gameObject().GetComponent<CanvasGroup>()->alpha = 0;
  // With alpha 0 at the top the subtree is skipped instead of being drawn invisibly.
  EXPECT_TRUE(Build(1920, 1080).vertices.empty());
}

TEST_F(UiDrawListTest, RectMaskClipsItsSubtreeToItsRect) {
  Canvas* canvas = MakeScaledCanvas("Menu");
  AddImage(MakeRect("Before", *canvas, {0, 0}, {50, 50}), Color::white());
  RectTransform* viewport = MakeRect("Viewport", *canvas, {0, 0}, {400, 200});  // x 760..1160, y 440..640
  viewport->gameObject().AddComponent<RectMask2D>();
  // The content's centre lies 150 below the viewport's, at y 690, so it spans 390..990 and sticks
  // out of the viewport a little at the top and far at the bottom.
  AddImage(MakeRect("Content", *viewport, {0, -150}, {400, 600}), kButtonColour);
  DrawList list = Build(1920, 1080);
  // The change of clip starts a new batch, though both images are plain colour.
  ASSERT_EQ(list.batches.size(), 2u);
  EXPECT_FALSE(list.batches[0].clipped);
  const render::Batch& clipped = list.batches[1];
  ASSERT_TRUE(clipped.clipped);
  EXPECT_EQ(clipped.clip.x, 760);
  EXPECT_EQ(clipped.clip.y, 440);
  EXPECT_EQ(clipped.clip.width, 400);
  EXPECT_EQ(clipped.clip.height, 200);

  // What the mask clips away is not tapped either: the content's part below the viewport.
  int taps = 0;
  auto* content_button = viewport->transform().Find("Content")->gameObject().AddComponent<Button>();
  content_button->onClick.Add([&] { ++taps; });
  EXPECT_EQ(ClickAtScreen({960, 600}), ClickResult::Ok);        // inside the viewport
  EXPECT_EQ(ClickAtScreen({960, 700}), ClickResult::NotFound);  // clipped off
  EXPECT_EQ(taps, 1);

  // A mask wholly outside its parent mask leaves nothing to draw.
  RectTransform* inner = MakeRect("Inner", *viewport, {1000, 0}, {50, 50});
  // The centre is at x 1960, far right of the viewport's edge at 1160, so the two clips share no
  // area.
  inner->gameObject().AddComponent<RectMask2D>();
  AddImage(MakeRect("Hidden", *inner), kTextColour);
  EXPECT_EQ(BoundsOf(Build(1920, 1080), kTextColour).vertices, 0);
}

TEST_F(UiDrawListTest, WidgetsLaidOutFromBadNumbersAreLeftOutAndTheRestDrawn) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  Canvas* canvas = MakeScaledCanvas("Menu");
  AddImage(MakeRect("Broken", *canvas, {0, 0}, {kNaN, 80}), kTextColour);
  // The mask is placed at infinity, so there is no usable clip for its subtree and the image
  // inside has to go with it.
  RectTransform* masked = MakeRect("Mask", *canvas, {std::numeric_limits<float>::infinity(), 0}, {1e30f, 1e30f});
  masked->gameObject().AddComponent<RectMask2D>();
  AddImage(MakeRect("InBrokenMask", *masked), kTextColour);
  AddImage(MakeRect("Fine", *canvas, {0, 0}, {100, 80}), kButtonColour);
  DrawList list = Build(1280, 720);
  for (const Vertex& v : list.vertices) {
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.u) && std::isfinite(v.v));
  }
  EXPECT_EQ(BoundsOf(list, kTextColour).vertices, 0);
  EXPECT_EQ(BoundsOf(list, kButtonColour).vertices, 4);
}

TEST_F(UiDrawListTest, ConsecutiveSolidsAndTextShareOneBatch) {
  Canvas* canvas = MakeScaledCanvas("Menu");
  for (int i = 0; i < 3; ++i) {
    RectTransform* rect = MakeRect("Button" + std::to_string(i), *canvas, {0, i * 100.0f}, {300, 80});
    AddImage(rect, kButtonColour);
    AddText(MakeStretched("Label", *rect), "Play", 30, TextAnchor::MiddleCenter);
  }
  DrawList list = Build(1920, 1080);
  // Solids and labels alternate in drawing order, so one batch is possible only when both use the
  // same texture.
  EXPECT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].indexCount, list.indices.size());
}

// Small sprites are read from the shared atlas, so panels, icons and labels draw in one batch;
// a large picture keeps its own texture.
TEST_F(UiDrawListTest, SmallSpritesShareTheAtlasBatchAndLargeOnesKeepTheirTexture) {
  Canvas* canvas = MakeScaledCanvas("Menu");
  auto icon = std::make_shared<Texture2D>(Texture2D{"Icon", 8, 8, std::vector<uint8_t>(8 * 8 * 4, 255)});
  for (int i = 0; i < 3; ++i) {
    RectTransform* rect = MakeRect("Row" + std::to_string(i), *canvas, {0, i * 100.0f}, {300, 80});
    AddImage(rect, kButtonColour)->sprite = icon;
    AddText(MakeStretched("Label", *rect), "Buy", 30, TextAnchor::MiddleCenter);
  }
  DrawList list = Build(1920, 1080);
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].texture, render::FontAtlas::Shared().texture());

  auto picture = std::make_shared<Texture2D>(Texture2D{"Picture", 512, 256, std::vector<uint8_t>(512 * 256 * 4, 255)});
  AddImage(MakeRect("Picture", *canvas, {0, -300}, {512, 256}), Color::white())->sprite = picture;
  list = Build(1920, 1080);
  // The picture comes last and has another texture, so it opens the second batch.
  ASSERT_EQ(list.batches.size(), 2u);
  EXPECT_EQ(list.batches[1].texture, picture);

  // Pixels changed after the first draw are copied again.
  uint64_t revision = render::FontAtlas::Shared().texture()->revision;
  // Pixels go from opaque white to zero. The atlas holds a copy, which the next Build renews after
  // MarkChanged; that Build is run for this effect and its list is dropped.
  icon->rgba.assign(icon->rgba.size(), 0);
  icon->MarkChanged();
  Build(1920, 1080);
  EXPECT_GT(render::FontAtlas::Shared().texture()->revision, revision);
  auto packed = render::FontAtlas::Shared().Packed(*icon);
  ASSERT_TRUE(packed.has_value());
  const Texture2D& atlas = *render::FontAtlas::Shared().texture();
  // The top-left texel of the sprite's place in the atlas, turned from 0..1 into pixels; + 3 below
  // picks its alpha, which was 255 before.
  int x = static_cast<int>(packed->u0 * atlas.width), y = static_cast<int>(packed->vTop * atlas.height);
  EXPECT_EQ(atlas.rgba[(static_cast<size_t>(y) * atlas.width + x) * 4 + 3], 0);
}

TEST_F(UiDrawListTest, PointerPressAndDragMovesASlider) {
  Canvas* canvas = MakeScaledCanvas("Menu");
  RectTransform* rect = MakeRect("Volume", *canvas, {0, 0}, {400, 40});  // x 760..1160
  AddImage(rect, Color::white());
  auto* slider = rect->gameObject().AddComponent<Slider>();
  std::vector<float> heard;
  slider->onValueChanged.Add([&](float v) { heard.push_back(v); });

  PointerDown({800, 540});
  // (800 - 760) / 400 = 0.1; the move to 1060 gives 300 / 400 = 0.75, and 2000 lies past the end
  // and is held at 1.
  EXPECT_NEAR(slider->value(), 0.1f, 1e-4f);
  PointerMove({1060, 600});  // off the track vertically: the drag still follows x
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  PointerMove({2000, 540});
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  PointerUp({2000, 540});
  PointerMove({860, 540});  // released: moving no longer drags
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  // The press and the two moves while held; neither the release nor the move after it reports a
  // value.
  EXPECT_EQ(heard.size(), 3u);

  // The fill drawn over the track covers the value (the pointer away, so it is untinted).
  PointerMove({10, 10});
  slider->fillColor = kButtonColour;
  slider->SetValue(0.5f);
  Box fill = BoundsOf(Build(1920, 1080), kButtonColour);
  EXPECT_NEAR(fill.x0, 760, 0.5f);
  EXPECT_NEAR(fill.x1, 960, 0.5f);
}

TEST_F(UiDrawListTest, DropdownOpensItsListAndATapOnARowPicksIt) {
  Canvas* canvas = MakeScaledCanvas("Menu");
  // 200 units above the centre is y 340, and 30 each way gives 310..370.
  RectTransform* rect = MakeRect("Quality", *canvas, {0, 200}, {400, 60});  // y 310..370 on screen
  AddImage(rect, Color::white());
  auto* dropdown = rect->gameObject().AddComponent<Dropdown>();
  dropdown->AddOptions({"Low", "Medium", "High"});
  dropdown->itemHeight = 50;
  dropdown->captionColor = kTextColour;
  int changes = 0;
  dropdown->onValueChanged.Add([&](int) { ++changes; });

  size_t closed_glyphs = BoundsOf(Build(1920, 1080), kTextColour).vertices;
  EXPECT_EQ(ClickAtScreen({960, 340}), ClickResult::Ok);
  EXPECT_TRUE(dropdown->IsExpanded());
  Box open = BoundsOf(Build(1920, 1080), kTextColour);
  EXPECT_GT(static_cast<size_t>(open.vertices), closed_glyphs);
  EXPECT_GT(open.y1, 370 + 100);  // rows below the dropdown

  // Third row: 370 + 2 * 50 .. 370 + 3 * 50.
  EXPECT_EQ(ClickAtScreen({960, 370 + 125}), ClickResult::Ok);
  // The tap was 125 below the dropdown's lower edge: 125 / 50 is 2.5, the middle of the row with
  // index 2.
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(dropdown->IsExpanded());

  // A tap outside an open list closes it and picks nothing.
  ClickAtScreen({960, 340});
  // The tap counts as hitting nothing, although it closes the list.
  EXPECT_EQ(ClickAtScreen({100, 100}), ClickResult::NotFound);
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->value(), 2);
}

TEST_F(UiDrawListTest, ClearColourIsTheFirstActiveCameraElseThePaletteBackground) {
  // No camera exists yet, so the palette's background is used; it comes back once the camera's
  // object is inactive.
  EXPECT_EQ(Build(640, 480).clearColor, palette::kBackground);
  auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  camera->backgroundColor = palette::kSky;
  EXPECT_EQ(Build(640, 480).clearColor, palette::kSky);
  camera->gameObject().SetActive(false);
  EXPECT_EQ(Build(640, 480).clearColor, palette::kBackground);
}

}  // namespace
}  // namespace engine::test
