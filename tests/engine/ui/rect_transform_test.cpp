/*
 * Checks that anchors, pivot, position, size and offsets turn into the right on-screen rectangle
 * for a tree of UI objects. The tests build small trees with the UiScene builders, set layout
 * fields, then compare the computed rect with hand-worked numbers through RectNear. The origin is
 * at the bottom left with y growing upwards, and a canvas with default settings covers 1920 by
 * 1080 units. Rects are derived from the parent's, so a changed parent shows in its children at
 * the next read, with no frame stepped in between.
 */
#include "engine/ui/rect_transform.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ratio_fitter.h"
#include "engine/ui/ui_scene.h"

namespace engine::test {
namespace {

class UiRectTransformTest : public UiScene {};

TEST_F(UiRectTransformTest, AnchorsPivotAndPositionPlaceTheRectOnTheCanvas) {
  struct Case {
    const char* name;
    // With equal anchors size_delta is the size itself; with anchors apart it is added to the span
    // between them, so 0 fills the span and -40 leaves it 40 units short.
    Vector2 anchor_min, anchor_max, pivot, position, size_delta;
    Rect expected;
  };
  // Worked for the top-right case: the anchor is (1920, 1080), the position moves the pivot to
  // (1910, 1070), and a pivot of (1, 1) puts the 200 by 50 rect below and left of that point, at
  // (1710, 1020).
  const std::vector<Case> cases = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {910, 490, 100, 100}},
      {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 50}, {100, 100}, {810, 540, 100, 100}},
      {"top-right corner, pivot in its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 50}, {1710, 1020, 200, 50}},
      {"bottom-left corner, pivot centred", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 40}, {200, 80}, {0, 0, 200, 80}},
      {"bottom bar stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0, 1920, 80}},
      {"full stretch inset by 20", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1880, 1040}},
      {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0, 0, 960, 1080}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset clears the previous case's canvas and widget, so pointers taken before it must not
    // be used afterwards.
    World::Get().Reset();
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rect = MakeRect("Widget", *canvas);
    rect->SetAnchors(c.anchor_min, c.anchor_max);
    rect->pivot = c.pivot;
    rect->anchoredPosition = c.position;
    rect->sizeDelta = c.size_delta;
    EXPECT_TRUE(RectNear(rect->GetScreenRect(), c.expected));
  }
}

TEST_F(UiRectTransformTest, OffsetsOfAStretchedRectAreItsInsetsFromTheParentEdges) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* rect = MakeStretched("Panel", *canvas);
  rect->SetOffsetMin({10, 20});
  rect->SetOffsetMax({-30, -40});

  EXPECT_TRUE(RectNear(rect->GetScreenRect(), {10, 20, 1880, 1020}));
  // sizeDelta is offsetMax minus offsetMin: -30 - 10 = -40 and -40 - 20 = -60. The position is
  // offsetMin plus the pivot's share of sizeDelta: 10 - 20 = -10 and 20 - 30 = -10.
  EXPECT_EQ(rect->sizeDelta, (Vector2{-40, -60}));
  EXPECT_EQ(rect->anchoredPosition, (Vector2{-10, -10}));
  EXPECT_EQ(rect->offsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(rect->offsetMax(), (Vector2{-30, -40}));
}

TEST_F(UiRectTransformTest, SettingOneOffsetKeepsTheOppositeCornerForAnyPivot) {
  const std::vector<Vector2> pivots = {{0.5f, 0.5f}, {0, 0}, {1, 1}, {0.2f, 0.7f}};
  for (Vector2 pivot : pivots) {
    SCOPED_TRACE(testing::Message() << "pivot " << pivot.x << ", " << pivot.y);
    World::Get().Reset();
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rect = MakeRect("Widget", *canvas, {5, 7}, {30, -20});
    rect->SetAnchors({0.1f, 0.2f}, {0.6f, 0.9f});
    rect->pivot = pivot;
    Rect before = rect->GetScreenRect();

    // Moving one corner changes the size, so the position must be corrected by the pivot's share
    // of that change, or the other corner would drift. The left edge goes to 192 + 15 = 207 and
    // the bottom to 216 - 25 = 191, whatever the pivot.
    rect->SetOffsetMin({15, -25});
    Rect after_min = rect->GetScreenRect();
    EXPECT_NEAR(after_min.x, 0.1f * 1920 + 15, 1e-3);
    EXPECT_NEAR(after_min.y, 0.2f * 1080 - 25, 1e-3);
    EXPECT_NEAR(after_min.x + after_min.width, before.x + before.width, 1e-3);
    EXPECT_NEAR(after_min.y + after_min.height, before.y + before.height, 1e-3);

    rect->SetOffsetMax({-8, 12});
    Rect after_max = rect->GetScreenRect();
    EXPECT_NEAR(after_max.x + after_max.width, 0.6f * 1920 - 8, 1e-3);
    EXPECT_NEAR(after_max.y + after_max.height, 0.9f * 1080 + 12, 1e-3);
    EXPECT_NEAR(after_max.x, after_min.x, 1e-3);
    EXPECT_NEAR(after_max.y, after_min.y, 1e-3);
  }
}

TEST_F(UiRectTransformTest, ChildrenAreLaidOutInTheirParentsRectAndScale) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* panel = MakeStretched("Panel", *canvas);
  panel->SetOffsetMin({100, 100});
  panel->SetOffsetMax({-100, -100});  // {100, 100, 1720, 880}, centre (960, 540)
  RectTransform* corner = MakeRect("Corner", *panel, {0, 0}, {50, 50});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->pivot = {1, 1};
  EXPECT_TRUE(RectNear(corner->GetScreenRect(), {1770, 930, 50, 50}));

  // Scaling the panel about its pivot scales and moves the whole subtree.
  panel->transform().localScale = {0.5f, 0.5f, 1};
  EXPECT_TRUE(RectNear(panel->GetScreenRect(), {530, 320, 860, 440}));
  // The panel's top-right corner is now (1390, 760), and the child's own size is halved too: 1390
  // - 25 = 1365 and 760 - 25 = 735.
  EXPECT_TRUE(RectNear(corner->GetScreenRect(), {1365, 735, 25, 25}));
  // The local rect ignores scale and sits around the pivot.
  EXPECT_TRUE(RectNear(corner->rect(), {-50, -50, 50, 50}));
  EXPECT_TRUE(RectNear(panel->rect(), {-860, -440, 1720, 880}));
}

TEST_F(UiRectTransformTest, TheRootCanvasRectIsItsWholeReferenceArea) {
  Canvas* canvas = MakeCanvas("Canvas");
  canvas->referenceResolution = {800, 600};
  auto* own = canvas->gameObject().GetComponent<RectTransform>();
  own->sizeDelta = {5, 5};  // ignored: a root canvas covers its area
  own->anchoredPosition = {300, 300};
  EXPECT_TRUE(RectNear(own->GetScreenRect(), {0, 0, 800, 600}));
  EXPECT_TRUE(RectNear(MakeStretched("Panel", *canvas)->GetScreenRect(), {0, 0, 800, 600}));
}

TEST_F(UiRectTransformTest, ObjectsWithoutARectFillTheirParentsRect) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* box = MakeRect("Box", *canvas, {100, 0}, {300, 200});
  // Without a RectTransform this object passes its parent's rect on, so a stretched child below it
  // must fill the box, not the canvas.
  auto* plain = GameObject::Create("Plain", &box->transform());
  EXPECT_TRUE(RectNear(ScreenRectOf(*plain), box->GetScreenRect()));
  RectTransform* inner = MakeStretched("Inner", plain->transform());
  EXPECT_TRUE(RectNear(inner->GetScreenRect(), {910, 440, 300, 200}));

  // Outside any canvas, the default 1920x1080 area is the root.
  auto* loose = GameObject::Create("Loose")->AddComponent<RectTransform>();
  // A new RectTransform has centred anchors and pivot and a size of 100 by 100: 960 - 50 = 910 and
  // 540 - 50 = 490.
  EXPECT_TRUE(RectNear(loose->GetScreenRect(), {910, 490, 100, 100}));
}

TEST_F(UiRectTransformTest, StretchFullFillsTheParentWhateverCameBefore) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* box = MakeRect("Box", *canvas, {100, 50}, {300, 200});
  RectTransform* child = MakeRect("Child", *box, {-40, 70}, {10, 900});
  // The off-centre pivot, moved position and odd size would show in the result if StretchFull
  // changed the anchors alone.
  child->pivot = {0, 1};
  child->StretchFull();
  EXPECT_TRUE(RectNear(child->GetScreenRect(), box->GetScreenRect()));
  EXPECT_EQ(child->offsetMin(), (Vector2{0, 0}));
  EXPECT_EQ(child->offsetMax(), (Vector2{0, 0}));
}

TEST_F(UiRectTransformTest, AspectRatioFitterFitsOrCoversTheParentCentred) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* box = MakeRect("Box", *canvas, {0, 0}, {400, 200});  // 760..1160 x 440..640
  RectTransform* child = MakeStretched("Backdrop", *box);
  auto* fitter = child->gameObject().AddComponent<AspectRatioFitter>();
  fitter->aspectRatio = 1;
  struct Case {
    AspectRatioFitter::AspectMode mode;
    float ratio;
    Rect expected;
  };
  // EnvelopeParent takes the smallest size of the ratio that covers the parent, FitInParent the
  // largest that fits inside. With ratio 4 a height of 200 needs a width of 800, so x is 960 - 400
  // = 560. None follows a fitted case on the same object, which shows that the fit leaves nothing
  // behind; a NaN ratio leaves the stretched rect alone.
  const Case cases[] = {
      {AspectRatioFitter::AspectMode::EnvelopeParent, 1, {760, 340, 400, 400}},
      {AspectRatioFitter::AspectMode::FitInParent, 1, {860, 440, 200, 200}},
      {AspectRatioFitter::AspectMode::EnvelopeParent, 4, {560, 440, 800, 200}},  // wider than the parent
      {AspectRatioFitter::AspectMode::None, 1, {760, 440, 400, 200}},
      {AspectRatioFitter::AspectMode::EnvelopeParent, std::numeric_limits<float>::quiet_NaN(), {760, 440, 400, 200}},
  };
  for (const Case& c : cases) {
    fitter->aspectMode = c.mode;
    fitter->aspectRatio = c.ratio;
    EXPECT_TRUE(RectNear(child->GetScreenRect(), c.expected)) << static_cast<int>(c.mode) << " " << c.ratio;
  }
}

// With a scaler the canvas keeps square units: its area is the screen over the scale factor, so a
// wider screen gives the anchors more room; without one the reference area is stretched.
TEST_F(UiRectTransformTest, CanvasScalerAreaFollowsTheScreensShape) {
  Canvas* scaled = MakeCanvas("Scaled");
  auto* scaler = scaled->gameObject().AddComponent<CanvasScaler>();
  Canvas* stretched = MakeCanvas("Stretched");
  struct Case {
    int width, height;
    float match;
    Vector2 area;
  };
  // Match 1 scales by height and match 0 by width: 2400 / 1920 = 1.25, and 1080 / 1.25 = 864. At
  // 1280x720 both factors are the same, so match makes no difference.
  const Case cases[] = {{1920, 1080, 0.5f, {1920, 1080}},
                        {1280, 720, 0.5f, {1920, 1080}},
                        {2400, 1080, 1, {2400, 1080}},
                        {2400, 1080, 0, {1920, 864}},
                        {1024, 768, 1, {1440, 1080}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    // The screen changes after the canvases exist, so rootRect has to work from the current size
    // and match.
    Screen::SetSize(c.width, c.height);
    scaler->matchWidthOrHeight = c.match;
    EXPECT_TRUE(RectNear(scaled->rootRect(), {0, 0, c.area.x, c.area.y}, 0.01f));
    EXPECT_TRUE(RectNear(stretched->rootRect(), {0, 0, 1920, 1080}));
  }
}

}  // namespace
}  // namespace engine::test
