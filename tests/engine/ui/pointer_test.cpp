/*
 * Checks what a pointer press does to UI controls, aimed either at a known object with Click or at
 * a screen point with ClickAt. The scene tests build canvases, press, and compare the returned
 * ClickResult with how often the listeners ran. Tables of cases rebuild the same menu for each row
 * and let the row's function alter it before the press. Together the rows pin down which failure
 * is reported first and when graphics on other canvases get in the way.
 */
#include "engine/ui/pointer.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_scene.h"

namespace engine::test {
namespace {

// A menu canvas with a panel holding a 200x80 button at the centre of the screen; the button
// carries an image and a full-size label. Counts the button's clicks.
class UiPointerTest : public UiScene {
 public:  // the case tables arrange scenes through a reference to the fixture
  // Replaces the stored pointers, so it has to run again after each World reset. The counting
  // listener goes in before any a test adds, and the label is the button's first child, which a
  // later case relies on to find it.
  void BuildMenu() {
    // Sorting order 0 lets a cover sit below the menu at -1, above it at 10, or tie with it at 0.
    menu = MakeCanvas("Menu", 0);
    panel = MakeStretched("Panel", *menu);
    button_rect = MakeRect("PlayButton", *panel, {0, 0}, {200, 80});
    button_rect->gameObject().AddComponent<Image>();
    button = button_rect->gameObject().AddComponent<Button>();
    button->onClick.Add([this] { ++clicks; });
    auto* label = MakeStretched("Label", *button_rect);
    label->gameObject().AddComponent<Text>()->text = "Play";
  }

  // Hands back each part of a cover, so a case can switch off just one of them and leave the rest
  // working.
  struct Cover {
    Canvas* canvas;
    RectTransform* rect;
    Image* image;
    CanvasGroup* group;
  };
  // A full-screen image on its own root canvas, as a fader's cover.
  Cover AddCover(int sorting_order) {
    Canvas* canvas = MakeCanvas("Fader", sorting_order);
    RectTransform* rect = MakeStretched("Cover", *canvas);
    // Sits on the cover itself, so its alpha and blocksRaycasts affect the cover and not the menu.
    auto* group = rect->gameObject().AddComponent<CanvasGroup>();
    auto* image = rect->gameObject().AddComponent<Image>();
    image->color = Color::black();
    return {canvas, rect, image, group};
  }

  GameObject& ButtonObject() { return button->gameObject(); }

  Canvas* menu = nullptr;
  RectTransform* panel = nullptr;
  RectTransform* button_rect = nullptr;
  Button* button = nullptr;
  // Belongs to the fixture and not to the World, so a World reset leaves it as it is and the case
  // loops zero it themselves.
  int clicks = 0;
};

// Click presses at the target's centre. Something switched off on the target or above it gives
// Inactive, a control or group that refuses input gives NotInteractable, and a press that
// something else catches, or that the control's own group lets through, gives Blocked.
TEST_F(UiPointerTest, ClickResultsFollowActiveStateInteractabilityGroupsAndCovers) {
  struct Case {
    const char* name;
    std::function<void(UiPointerTest&)> arrange;
    ClickResult expected;
  };
  const std::vector<Case> cases = {
      {"plain button", [](UiPointerTest&) {}, ClickResult::Ok},
      {"button object inactive", [](UiPointerTest& t) { t.ButtonObject().SetActive(false); }, ClickResult::Inactive},
      {"parent panel inactive", [](UiPointerTest& t) { t.panel->gameObject().SetActive(false); },
       ClickResult::Inactive},
      {"button component disabled", [](UiPointerTest& t) { t.button->SetEnabled(false); }, ClickResult::Inactive},
      {"its canvas disabled", [](UiPointerTest& t) { t.menu->SetEnabled(false); }, ClickResult::Inactive},
      {"button not interactable", [](UiPointerTest& t) { t.button->interactable = false; },
       ClickResult::NotInteractable},
      {"parent group not interactable",
       [](UiPointerTest& t) { t.panel->gameObject().AddComponent<CanvasGroup>()->interactable = false; },
       ClickResult::NotInteractable},
      {"parent group ignored by the button's own group",
       [](UiPointerTest& t) {
         t.panel->gameObject().AddComponent<CanvasGroup>()->interactable = false;
         // The panel's group alone would give NotInteractable, as in the row above; this group
         // stops the button from looking further up.
         t.ButtonObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
       },
       ClickResult::Ok},
      {"disabled parent group has no effect",
       [](UiPointerTest& t) {
         auto* group = t.panel->gameObject().AddComponent<CanvasGroup>();
         group->interactable = false;
         group->SetEnabled(false);
       },
       ClickResult::Ok},
      {"parent group lets the pointer through",
       [](UiPointerTest& t) { t.panel->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       ClickResult::Blocked},
      {"hidden controls (not interactable, not blocking): interactability reported first",
       [](UiPointerTest& t) {
         // Two conditions fail at once here. The row above gives Blocked for blocksRaycasts alone,
         // so NotInteractable shows that interactability is checked before the raycast.
         auto* group = t.panel->gameObject().AddComponent<CanvasGroup>();
         group->alpha = 0;
         group->interactable = false;
         group->blocksRaycasts = false;
       },
       ClickResult::NotInteractable},
      {"full-screen cover on a higher canvas", [](UiPointerTest& t) { t.AddCover(10); }, ClickResult::Blocked},
      {"transparent cover still catches the pointer", [](UiPointerTest& t) { t.AddCover(10).group->alpha = 0; },
       ClickResult::Blocked},
      {"cover whose group does not block raycasts",
       [](UiPointerTest& t) { t.AddCover(10).group->blocksRaycasts = false; }, ClickResult::Ok},
      {"cover that is no raycast target", [](UiPointerTest& t) { t.AddCover(10).image->raycastTarget = false; },
       ClickResult::Ok},
      {"cover on a lower canvas", [](UiPointerTest& t) { t.AddCover(-1); }, ClickResult::Ok},
      {"cover on a later canvas of equal order", [](UiPointerTest& t) { t.AddCover(0); }, ClickResult::Blocked},
      {"cover whose canvas is disabled", [](UiPointerTest& t) { t.AddCover(10).canvas->SetEnabled(false); },
       ClickResult::Ok},
      {"inactive cover", [](UiPointerTest& t) { t.AddCover(10).rect->gameObject().SetActive(false); }, ClickResult::Ok},
      {"small cover beside the button's centre",
       [](UiPointerTest& t) {
         auto* rect = t.AddCover(10).rect;
         // With both anchors at the middle the cover no longer stretches with its canvas, and
         // sizeDelta becomes its plain size.
         rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
         // Centred 80 to the right and 60 wide, the cover spans 50 to 110 from the middle. The
         // button ends at 100, so they overlap, but the centre stays free.
         rect->anchoredPosition = {80, 0};  // over the button's right end only
         rect->sizeDelta = {60, 60};
       },
       ClickResult::Ok},
      {"small cover over the button's centre",
       [](UiPointerTest& t) {
         auto* rect = t.AddCover(10).rect;
         rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
         rect->sizeDelta = {10, 10};
       },
       ClickResult::Blocked},
      {"later sibling overlay in the same canvas",
       [](UiPointerTest& t) { t.MakeStretched("Popup", *t.menu)->gameObject().AddComponent<Image>(); },
       ClickResult::Blocked},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    clicks = 0;
    // Has to run between the reset and the row's function, which works on the pointers it sets.
    BuildMenu();
    c.arrange(*this);
    EXPECT_EQ(Click(&ButtonObject()), c.expected);
    // Any refused press must also leave the listener uncalled, not just return a failure.
    EXPECT_EQ(clicks, c.expected == ClickResult::Ok ? 1 : 0);
  }
}

TEST_F(UiPointerTest, TargetsWithoutAButtonOrSelectable) {
  BuildMenu();
  EXPECT_EQ(Click(nullptr), ClickResult::NotFound);
  // The panel has a button beneath it, but a click doesn't search down through the children.
  EXPECT_EQ(Click(&panel->gameObject()), ClickResult::NotFound);

  // A slider is accepted, but a click changes nothing on it.
  auto* slider_object = MakeRect("Volume", *panel, {0, -300})->gameObject().AddComponent<Slider>();
  int changes = 0;
  slider_object->onValueChanged.Add([&](float) { ++changes; });
  EXPECT_EQ(Click(&slider_object->gameObject()), ClickResult::Ok);
  EXPECT_EQ(changes, 0);
  slider_object->interactable = false;
  EXPECT_EQ(Click(&slider_object->gameObject()), ClickResult::NotInteractable);
  // None of these presses may reach the play button, although it shares the panel with the slider.
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerTest, EachAcceptedClickRunsEveryListenerOnce) {
  BuildMenu();
  int second = 0;
  button->onClick.Add([&] { ++second; });
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Click(&ButtonObject()), ClickResult::Ok);
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(second, 3);
  button->interactable = false;
  EXPECT_EQ(Click(&ButtonObject()), ClickResult::NotInteractable);
  EXPECT_EQ(clicks, 3);
}

TEST_F(UiPointerTest, AThrowingListenerIsLoggedAndTheGameGoesOn) {
  BuildMenu();
  std::vector<std::string> errors;
  // The listener keeps a reference to the local `errors`, so it has to be removed before the test
  // returns.
  int handle = Debug::AddListener([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  button->onClick.Add([] { throw std::runtime_error("listener failed"); });
  EXPECT_EQ(Click(&ButtonObject()), ClickResult::Ok);
  EXPECT_EQ(Click(&ButtonObject()), ClickResult::Ok);
  // The checks before this use EXPECT, which carries on after a failure; an ASSERT there could
  // return early and leave the listener registered.
  Debug::RemoveListener(handle);
  EXPECT_EQ(clicks, 2);  // added first, so it ran before the throw each time
  ASSERT_EQ(errors.size(), 2u);
  // The log entry has to carry both the exception's message and the name of the button's object,
  // so that the failing listener can be traced.
  EXPECT_NE(errors[0].find("listener failed"), std::string::npos);
  EXPECT_NE(errors[0].find("PlayButton"), std::string::npos);
}

// ClickAt has no target to name, so a covered button gives NotFound where Click would give
// Blocked. It takes the topmost graphic under the point and looks from there up through the
// parents for a control.
TEST_F(UiPointerTest, ClickAtLetsTheTopmostGraphicUnderThePointDecide) {
  const Vector2 centre{960, 540};
  const Vector2 button_left_end{880, 540};  // inside the 200x80 button, 80 left of its centre
  // The stretched panel covers this corner too, but it has no graphic, so nothing is hit until a
  // case adds an image.
  const Vector2 empty_corner{10, 10};
  struct Case {
    const char* name;
    std::function<void(UiPointerTest&)> arrange;
    Vector2 point;
    ClickResult expected;
  };
  const std::vector<Case> cases = {
      {"on the button's label (bubbles to the button)", [](UiPointerTest&) {}, centre, ClickResult::Ok},
      {"on the button's label, label not a raycast target (the button's image is hit)",
       [](UiPointerTest& t) {
         // The label is the only child BuildMenu gives the button. With it out of the raycast, the
         // hit falls to the image on the button itself.
         auto& label = t.button_rect->transform().GetChild(0)->gameObject();
         label.GetComponent<Text>()->raycastTarget = false;
       },
       centre, ClickResult::Ok},
      {"nothing under the point", [](UiPointerTest&) {}, empty_corner, ClickResult::NotFound},
      {"on a background that is no button", [](UiPointerTest& t) { t.panel->gameObject().AddComponent<Image>(); },
       empty_corner, ClickResult::NotFound},
      {"under a full-screen cover", [](UiPointerTest& t) { t.AddCover(10); }, centre, ClickResult::NotFound},
      {"cover lets the pointer through", [](UiPointerTest& t) { t.AddCover(10).group->blocksRaycasts = false; }, centre,
       ClickResult::Ok},
      {"button not interactable", [](UiPointerTest& t) { t.button->interactable = false; }, centre,
       ClickResult::NotInteractable},
      {"uncovered end of a button whose centre is covered",
       [](UiPointerTest& t) {
         // The cover spans only 955 to 965, so a press at x = 880 misses it and lands on the
         // button, which starts at 860.
         auto* rect = t.AddCover(10).rect;
         rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
         rect->sizeDelta = {10, 10};
       },
       button_left_end, ClickResult::Ok},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    clicks = 0;
    BuildMenu();
    c.arrange(*this);
    EXPECT_EQ(ClickAt(c.point), c.expected);
    EXPECT_EQ(clicks, c.expected == ClickResult::Ok ? 1 : 0);
  }
}

TEST_F(UiPointerTest, ClickAtScalesCanvasesOfAnotherResolutionToTheSameScreen) {
  Canvas* small = MakeCanvas("Small", 0);
  small->referenceResolution = {800, 600};
  // 40 of 800 units is 5%, or 96 of the screen's 1920, so the button spans x = 912 to 1008. A
  // press at 960 hits it and one at 1020 misses.
  auto* rect = MakeRect("Ok", *small, {0, 0}, {40, 40});  // 5% of the width at the centre
  rect->gameObject().AddComponent<Image>();
  int pressed = 0;
  rect->gameObject().AddComponent<Button>()->onClick.Add([&] { ++pressed; });

  EXPECT_EQ(ClickAt({960, 540}), ClickResult::Ok);
  EXPECT_EQ(ClickAt({960 + 60, 540}), ClickResult::NotFound);  // 60 > half of 5% of 1920
  EXPECT_EQ(pressed, 1);
}

// Pins the exact text of each result, so that a changed spelling shows up here before it reaches
// anything that compares these strings.
TEST(UiClickResult, NamesMatchTheTrace) {
  EXPECT_EQ(ToString(ClickResult::Ok), "ok");
  EXPECT_EQ(ToString(ClickResult::NotFound), "not_found");
  EXPECT_EQ(ToString(ClickResult::Inactive), "inactive");
  EXPECT_EQ(ToString(ClickResult::NotInteractable), "not_interactable");
  EXPECT_EQ(ToString(ClickResult::Blocked), "blocked");
}

}  // namespace
}  // namespace engine::test
