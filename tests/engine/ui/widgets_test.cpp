/*
 * Tests the value rules of the UI widgets: what a slider, dropdown or image does with out-of-range
 * input, when a change event is raised, what goes into a report, and how nested canvas groups
 * combine. MakeWidget puts a new object with the wanted component on a canvas shared within the
 * test. Event tests collect the values passed to the callback and compare the whole list at the
 * end, so a missing, extra or reordered event fails them.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_scene.h"

namespace engine::test {
namespace {

class UiWidgetsTest : public UiScene {
 protected:
  // Creates the shared canvas on first use, so a test that reads canvas_ directly must have called
  // this before.
  template <class T>
  T* MakeWidget(const char* name = "Widget") {
    if (!canvas_) canvas_ = MakeCanvas("Canvas");
    return MakeRect(name, *canvas_)->gameObject().AddComponent<T>();
  }
  // ordered_json keeps the order in which fields are added, so comparing the dumped text checks
  // field order as well as values.
  template <class T>
  static nlohmann::ordered_json ReportOf(const T& component) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    component.Report(fields);
    return fields;
  }

  // gtest builds a new fixture object for each test, so this is null again once the world has been
  // reset.
  Canvas* canvas_ = nullptr;
};

TEST_F(UiWidgetsTest, SliderValueStaysWithinItsLimitsAndRoundsToWholeNumbers) {
  struct Case {
    float min, max;
    bool whole;
    float input, expected;
  };
  // In whole-number mode the result must be whole and still lie within the limits: between 0.5 and
  // 2.5 that leaves 1 and 2, so 2.6 gives 2, not 3. Between 0.2 and 0.8 there is no whole number,
  // and 0.7 is kept. Limits given in reverse, 5 and -5, still bound the value.
  const std::vector<Case> cases = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},        {0, 1, false, 7, 1},
      {0, 10, true, 2.4f, 2},      {0, 10, true, 2.6f, 3},      {0, 10, true, 11.7f, 10},
      {0.5f, 2.5f, true, 0.4f, 1}, {0.5f, 2.5f, true, 2.6f, 2}, {0.2f, 0.8f, true, 0.7f, 0.7f},
      {5, -5, false, 9, 5},        {5, -5, false, -9, -5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "] whole " << c.whole << " input " << c.input);
    auto* slider = MakeWidget<Slider>();
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.input);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
  }
}

TEST_F(UiWidgetsTest, SliderNotifiesOnlyWhenItsValueChanges) {
  auto* slider = MakeWidget<Slider>();
  slider->SetMaxValue(10);
  std::vector<float> seen;
  slider->onValueChanged.Add([&](float v) { seen.push_back(v); });

  slider->SetValue(4);
  slider->SetValue(4);
  slider->SetValueWithoutNotify(6);
  EXPECT_FLOAT_EQ(slider->value(), 6);
  slider->SetMaxValue(5);         // pulls the value down with it
  slider->SetWholeNumbers(true);  // 5 is whole already: no change
  slider->SetValue(2.2f);
  // The events came from 4, from the clamp of 6 to the new limit 5, and from 2.2 rounded to 2; the
  // repeated 4 and the silent 6 left none.
  EXPECT_EQ(seen, (std::vector<float>{4, 5, 2}));
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
}

TEST_F(UiWidgetsTest, ImageFillAmountIsClampedToAFraction) {
  auto* image = MakeWidget<Image>();
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  const std::vector<std::pair<float, float>> cases = {{0.25f, 0.25f}, {-0.5f, 0}, {1.5f, 1}, {0, 0}, {1, 1}};
  for (auto [input, expected] : cases) {
    image->SetFillAmount(input);
    EXPECT_FLOAT_EQ(image->fillAmount(), expected) << "input " << input;
  }
}

TEST_F(UiWidgetsTest, ImageNativeSizeIsTheSpritesPixelSize) {
  auto* image = MakeWidget<Image>();
  auto* rect = image->GetComponent<RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  image->SetNativeSize();  // no sprite: nothing changes
  EXPECT_EQ(rect->anchorMax, (Vector2{1, 1}));

  image->sprite = std::make_shared<Texture2D>(Texture2D{"Arrow", 64, 32, {}});
  image->SetNativeSize();
  // The anchors must collapse to a point, or the sprite's 64 would be added to the canvas width.
  // They meet at (0, 0), where the centred pivot puts the rect's corner at (-32, -16).
  EXPECT_EQ(rect->anchorMax, rect->anchorMin);
  EXPECT_TRUE(RectNear(rect->GetScreenRect(), {-32, -16, 64, 32}));
}

TEST_F(UiWidgetsTest, DropdownSelectionIsAlwaysAValidOption) {
  auto* dropdown = MakeWidget<Dropdown>();
  std::vector<int> seen;
  dropdown->onValueChanged.Add([&](int v) { seen.push_back(v); });

  dropdown->SetValue(3);  // no options yet
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(dropdown->captionText(), "");
  dropdown->AddOptions({"Low", "Medium", "High"});
  dropdown->SetValue(7);
  EXPECT_EQ(dropdown->value(), 2);
  dropdown->SetValue(-1);
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(dropdown->captionText(), "Medium");
  dropdown->options.pop_back();
  dropdown->options.pop_back();  // the stored index outlived its option
  // The options list can be changed directly, so the index is checked on reading: the stored 1 no
  // longer fits the one option left, and 0 is returned.
  EXPECT_EQ(dropdown->value(), 0);
  dropdown->AddOptions({"B", "C"});
  dropdown->SetValue(2);
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->value(), 0);
  // 7 was clamped to 2 and -1 to 0; the last 2 was a valid pick. Setting a value with no options,
  // shrinking the list and clearing it raised nothing.
  EXPECT_EQ(seen, (std::vector<int>{2, 0, 2}));
}

TEST_F(UiWidgetsTest, WidgetsReportTheirVisibleProperties) {
  auto* text = MakeWidget<Text>("Score");
  text->text = "120";
  text->fontSize = 32;
  text->color = {1, 0.5f, 0, 1};
  // Fractions such as 0.5 are exact in binary, so widening a float to double adds no stray digits
  // to the text.
  EXPECT_EQ(ReportOf(*text).dump(), R"({"text":"120","color":[1.0,0.5,0.0,1.0],"fontSize":32})");

  auto* image = MakeWidget<Image>("Bar");
  image->SetFillAmount(0.5f);
  EXPECT_EQ(ReportOf(*image).dump(), R"({"fillAmount":0.5,"color":[1.0,1.0,1.0,1.0],"sprite":null})");
  image->sprite = std::make_shared<Texture2D>(Texture2D{"Heart", 1, 1, {255, 0, 0, 255}});
  EXPECT_EQ(ReportOf(*image)["sprite"], "Heart");

  auto* raw = MakeWidget<RawImage>("Video");
  raw->uvRect = {0, 0, 0.5f, 1};
  EXPECT_EQ(ReportOf(*raw).dump(), R"({"texture":null,"color":[1.0,1.0,1.0,1.0],"uvRect":[0.0,0.0,0.5,1.0]})");

  auto* button = MakeWidget<Button>("Play");
  button->interactable = false;
  EXPECT_EQ(ReportOf(*button).dump(), R"({"interactable":false})");

  auto* slider = MakeWidget<Slider>("Volume");
  slider->SetValue(0.75f);
  EXPECT_EQ(ReportOf(*slider).dump(), R"({"interactable":true,"value":0.75,"minValue":0.0,"maxValue":1.0})");

  auto* dropdown = MakeWidget<Dropdown>("Quality");
  dropdown->AddOptions({"Low", "High"});
  dropdown->SetValue(1);
  EXPECT_EQ(ReportOf(*dropdown).dump(), R"({"interactable":true,"value":1,"options":["Low","High"]})");

  auto* group = MakeWidget<CanvasGroup>("Controls");
  group->alpha = 0;
  group->blocksRaycasts = false;
  EXPECT_EQ(ReportOf(*group).dump(), R"({"alpha":0.0,"interactable":true,"blocksRaycasts":false})");

  auto* rect = MakeRect("Panel", *canvas_, {10, -20}, {300, 40});
  rect->SetAnchors({0, 1}, {1, 1});
  // These are the stored layout fields, not the resulting rect: with anchors across the full
  // width, 300 is added to that width.
  EXPECT_EQ(ReportOf(*rect).dump(), R"({"anchoredPosition":[10.0,-20.0],"sizeDelta":[300.0,40.0],)"
                                    R"("anchorMin":[0.0,1.0],"anchorMax":[1.0,1.0]})");

  canvas_->sortingOrder = 5;
  EXPECT_EQ(ReportOf(*canvas_).dump(), R"({"renderMode":"ScreenSpaceOverlay","sortingOrder":5})");
}

TEST_F(UiWidgetsTest, GroupsCombineUpToOneThatIgnoresItsParents) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto* outer = MakeStretched("Outer", *canvas);
  auto* middle = MakeStretched("Middle", *outer);
  auto* inner = MakeStretched("Inner", *middle);
  auto* outer_group = outer->gameObject().AddComponent<CanvasGroup>();
  outer_group->alpha = 0.5f;
  outer_group->interactable = false;
  auto* middle_group = middle->gameObject().AddComponent<CanvasGroup>();
  middle_group->alpha = 0.5f;

  GroupState state = EffectiveGroupState(inner->gameObject());
  // Alphas multiply, 0.5 * 0.5, and one group that is not interactable is enough to turn off what
  // lies below it. The inner object has no group of its own.
  EXPECT_FLOAT_EQ(state.alpha, 0.25f);
  EXPECT_FALSE(state.interactable);
  EXPECT_TRUE(state.blocksRaycasts);

  // The walk up now ends at middle, whose own settings still count: its alpha of 0.5 without
  // outer's half, and interactable again.
  middle_group->ignoreParentGroups = true;
  state = EffectiveGroupState(inner->gameObject());
  EXPECT_FLOAT_EQ(state.alpha, 0.5f);
  EXPECT_TRUE(state.interactable);
}

}  // namespace
}  // namespace engine::test
