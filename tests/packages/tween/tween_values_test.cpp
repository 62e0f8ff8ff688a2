/*
 * Checks the values tweens produce on their way and at their end. A parameterized test runs each
 * case on a fresh widget: the case starts its tween, and its reader turns the affected property
 * into a list of floats that is compared at half time and at the end. Those runs force linear
 * easing so that half the time means half the way. A separate test then goes through the easing
 * curves with a plain float.
 */
#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "packages/tween/ease.h"
#include "packages/tween/transform_tweens.h"
#include "packages/tween/tween.h"
#include "packages/tween/tween_fixture.h"
#include "packages/tween/ui_tweens.h"

namespace tween::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// One object carrying every kind of value a tween can move, away from its defaults.
struct Widget {
  // Start values differ between components, so a tween that writes the wrong axis or channel shows
  // up in the comparison. The scale is left at its default of 1, from which the scale cases start.
  Widget() {
    object = engine::GameObject::Create("Widget");
    group = object->AddComponent<engine::CanvasGroup>();
    text = object->AddComponent<engine::Text>();
    // Red, green and blue differ from each other and must survive a fade of the text untouched.
    text->color = {0.2f, 0.4f, 0.6f, 1};
    rect = object->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = {10, 20};
    transform = &object->transform();
    transform->localPosition = {1, 2, 3};
  }
  engine::GameObject* object;
  engine::CanvasGroup* group;
  engine::Text* text;
  engine::RectTransform* rect;
  engine::Transform* transform;
  // Starts away from 0, so a tween that ignored the getter would miss the halfway value: from 2 to
  // 10 it is 6, from 0 it would be 5.
  float value = 2;
};

// Flattens vectors into float lists, so one test body can compare properties of different sizes.
std::vector<float> Values(Vector2 v) { return {v.x, v.y}; }
std::vector<float> Values(Vector3 v) { return {v.x, v.y, v.z}; }

// One kind of tween together with the results expected from it. Expected lists hold the whole
// property, including components the tween must leave alone, in the order in which the reader
// returns them.
struct ValueCase {
  const char* name;
  // Takes the widget by mutable reference because the tween keeps writing to it after this
  // returns.
  std::function<Tween(Widget&)> start;  // over 1 second
  std::function<std::vector<float>(const Widget&)> read;
  // Worked out from the widget's start values: an anchored position going from (10, 20) to (30,
  // 60) passes (20, 40).
  std::vector<float> half;
  std::vector<float> end;
};

// Joins the tween fixture's clock with gtest's parameter access; the fixture's setup runs anew for
// each case.
class TweenValues : public TweenTest, public ::testing::WithParamInterface<ValueCase> {};

// Each tween moves its own value, and only that, from where it is to its end.
TEST_P(TweenValues, MovesItsValueHalfwayAtHalfTimeAndExactlyToTheEnd) {
  const ValueCase& c = GetParam();
  Widget widget;
  // Replaces the default easing, which would already be at 0.75 of the way by half time.
  Tween tween = c.start(widget).SetEase(Ease::Linear);

  RunFor(0.5);
  std::vector<float> half = c.read(widget);
  // The loop indexes both lists by the same counter, so a difference in length has to stop the
  // test here.
  ASSERT_EQ(half.size(), c.half.size());
  for (size_t i = 0; i < half.size(); ++i) EXPECT_NEAR(half[i], c.half[i], 1e-4f) << "component " << i;
  EXPECT_TRUE(tween.IsPlaying());

  RunFor(0.5);
  // Exact comparison: the last frame has to land on the end value itself, with no rounding left
  // over from interpolation.
  EXPECT_EQ(c.read(widget), c.end);
  EXPECT_FALSE(tween.IsActive());
}

// Each case's name becomes part of its test name, so names must be unique and use only letters,
// digits and underscores. The single-axis cases repeat the start value of the other axes in their
// results: moving x from 10 to 30 leaves y at 20 throughout.
INSTANTIATE_TEST_SUITE_P(EveryTweenKind, TweenValues,
                         ::testing::Values(ValueCase{"CanvasGroupFade",
                                                     [](Widget& w) { return Fade(*w.group, 0, 1); },
                                                     [](const Widget& w) { return std::vector<float>{w.group->alpha}; },
                                                     {0.5f},
                                                     {0}},
                                           ValueCase{"TextFade",
                                                     [](Widget& w) { return Fade(*w.text, 0, 1); },
                                                     [](const Widget& w) {
                                                       auto c = w.text->color;
                                                       // Returns the colour channels along with alpha, so a
                                                       // fade that also changed the colour would fail.
                                                       return std::vector<float>{c.r, c.g, c.b, c.a};
                                                     },
                                                     {0.2f, 0.4f, 0.6f, 0.5f},
                                                     {0.2f, 0.4f, 0.6f, 0}},
                                           ValueCase{"AnchoredMove",
                                                     [](Widget& w) {
                                                       return MoveAnchored(*w.rect, {30, 60}, 1);
                                                     },
                                                     [](const Widget& w) { return Values(w.rect->anchoredPosition); },
                                                     {20, 40},
                                                     {30, 60}},
                                           ValueCase{"AnchoredX",
                                                     [](Widget& w) { return MoveAnchoredX(*w.rect, 30, 1); },
                                                     [](const Widget& w) { return Values(w.rect->anchoredPosition); },
                                                     {20, 20},
                                                     {30, 20}},
                                           ValueCase{"AnchoredY",
                                                     [](Widget& w) { return MoveAnchoredY(*w.rect, 60, 1); },
                                                     [](const Widget& w) { return Values(w.rect->anchoredPosition); },
                                                     {10, 40},
                                                     {10, 60}},
                                           ValueCase{"LocalMove",
                                                     [](Widget& w) {
                                                       return MoveLocal(*w.transform, {3, 6, 9}, 1);
                                                     },
                                                     [](const Widget& w) { return Values(w.transform->localPosition); },
                                                     {2, 4, 6},
                                                     {3, 6, 9}},
                                           ValueCase{"LocalX",
                                                     [](Widget& w) { return MoveLocalX(*w.transform, 3, 1); },
                                                     [](const Widget& w) { return Values(w.transform->localPosition); },
                                                     {2, 2, 3},
                                                     {3, 2, 3}},
                                           ValueCase{"LocalY",
                                                     [](Widget& w) { return MoveLocalY(*w.transform, 6, 1); },
                                                     [](const Widget& w) { return Values(w.transform->localPosition); },
                                                     {1, 4, 3},
                                                     {1, 6, 3}},
                                           ValueCase{"Scale",
                                                     [](Widget& w) {
                                                       // Gives each axis its own end, so from a scale of 1
                                                       // the halfway point is (1.5, 2, 2.5).
                                                       return Scale(*w.transform, Vector3{2, 3, 4}, 1);
                                                     },
                                                     [](const Widget& w) { return Values(w.transform->localScale); },
                                                     {1.5f, 2, 2.5f},
                                                     {2, 3, 4}},
                                           ValueCase{"UniformScale",
                                                     [](Widget& w) { return Scale(*w.transform, 1.4f, 1); },
                                                     [](const Widget& w) { return Values(w.transform->localScale); },
                                                     {1.2f, 1.2f, 1.2f},
                                                     {1.4f, 1.4f, 1.4f}},
                                           ValueCase{"GetterSetter",
                                                     [](Widget& w) {
                                                       // Both lambdas hold a reference to the widget on the
                                                       // test's stack, so the tween must have ended before
                                                       // the test returns.
                                                       return To([&w] { return w.value; },
                                                                 [&w](float v) { w.value = v; }, 10, 1);
                                                     },
                                                     [](const Widget& w) { return std::vector<float>{w.value}; },
                                                     {6},
                                                     {10}}),
                         [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// The fraction of the way covered after a quarter and after half of the time, for a tween from 0
// to 1.
struct EaseCase {
  std::optional<Ease> ease;  // none: the default
  float quarter;
  float half;
};

TEST_F(TweenTest, EasesShapeTheWayAndDefaultToOutQuad) {
  // At a quarter of the time InQuad gives 0.25 squared, 0.0625, and OutQuad gives 1 minus 0.75
  // squared, 0.4375. The Back curves leave the range on purpose: InBack first dips below 0 and
  // OutBack passes 1 before settling. The last row sets no ease and must match OutQuad.
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.5f},
      {Ease::InQuad, 0.0625f, 0.25f},
      {Ease::OutQuad, 0.4375f, 0.75f},
      {Ease::InOutQuad, 0.125f, 0.5f},
      {Ease::InCubic, 0.015625f, 0.125f},
      {Ease::OutCubic, 0.578125f, 0.875f},
      {Ease::InOutCubic, 0.0625f, 0.5f},
      {Ease::InBack, -0.0641366f, -0.0876975f},
      {Ease::OutBack, 0.8174097f, 1.0876975f},
      {std::nullopt, 0.4375f, 0.75f},
  };
  for (const auto& c : cases) {
    // The trace prints -1 for the default row, whose empty optional must not be dereferenced.
    SCOPED_TRACE(c.ease ? static_cast<int>(*c.ease) : -1);
    float value = 0;
    // Value and tween are new in each pass; the lambdas refer to this pass's variable, and the
    // tween runs its full second before the variable goes away.
    Tween tween = To([&] { return value; }, [&](float v) { value = v; }, 1, 1);
    if (c.ease) tween.SetEase(*c.ease);
    RunFor(0.25);
    EXPECT_NEAR(value, c.quarter, 1e-4f);
    RunFor(0.25);
    EXPECT_NEAR(value, c.half, 1e-4f);
    RunFor(0.5);
    // Exact, although the curve itself is only held to within 1e-6 of 1 below, so the tween must
    // set its end value directly.
    EXPECT_EQ(value, 1);
    if (c.ease) {
      EXPECT_EQ(Evaluate(*c.ease, 0), 0);
      EXPECT_NEAR(Evaluate(*c.ease, 1), 1, 1e-6f);
    }
  }
}

}  // namespace
}  // namespace tween::test
