/*
 * Checks a paged tutorial, an info panel toggle and a camera-facing component by running them
 * frame by frame in the game fixture. The tutorial tests build a canvas with a panel of pages,
 * click through them and follow the active page, the fade alphas and the Tutorial flag of the
 * shared save record. That flag has to be settled before the first frame, because it decides
 * whether the panel shows. The remaining tests read alpha and input flags after a toggle, and the
 * forward vectors of two objects as a camera moves.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "hunting/scene/info_button.h"
#include "hunting/scene/look_at_camera.h"
#include "hunting/scene/um_tutorial_controller.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

using engine::GameObject;

class TutorialTest : public test_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    QNT_SaveSystem::LoadProgress();  // a fresh record: the tutorial is still to be shown
  }
  // A panel under a canvas with `pages` pages, each with a text and a "Next" button.
  UM_TutorialController* Tutorial(int pages, bool use_fade = true) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* panel = GameObject::Create("TutorialPanel", &canvas->transform());
    panel->AddComponent<engine::RectTransform>()->StretchFull();
    for (int i = 0; i < pages; ++i) {
      auto* page = GameObject::Create("Page" + std::to_string(i + 1), &panel->transform());
      page->AddComponent<engine::RectTransform>()->StretchFull();
      page->AddComponent<engine::Text>()->text = "Aim with the pad";
      auto* next = GameObject::Create("Next", &page->transform());
      next->AddComponent<engine::RectTransform>();
      next->AddComponent<engine::Image>();
      next->AddComponent<engine::Button>();
    }
    // Added last, when the pages already hang under the panel: the pages are simply the panel's
    // children, and ChildCount is expected to match them after the first frame.
    auto* tutorial = panel->AddComponent<UM_TutorialController>();
    tutorial->UseFade = use_fade;
    return tutorial;
  }
  static GameObject* Page(UM_TutorialController* tutorial, int index) {
    return &tutorial->transform().GetChild(index)->gameObject();
  }
  // Clicks through engine::Click, so the result tells whether the button could take the click at
  // that moment. The page must have a child named "Next", since the result of Find is used
  // unchecked.
  static engine::ClickResult Next(UM_TutorialController* tutorial, int index) {
    return engine::Click(&Page(tutorial, index)->transform().Find("Next")->gameObject());
  }
  // Tutorial() adds no CanvasGroup, so read this only after a frame has run, as the tests do; the
  // pointer is not checked.
  static float Alpha(GameObject* object) { return object->GetComponent<engine::CanvasGroup>()->alpha; }
};

TEST_F(TutorialTest, ThreePagesSwitchWithTwoClicksAndTheThirdEndsItForGood) {
  auto* tutorial = Tutorial(3);
  Frame();
  EXPECT_EQ(tutorial->ChildCount, 3);
  EXPECT_TRUE(Page(tutorial, 0)->activeSelf());
  EXPECT_FALSE(Page(tutorial, 1)->activeSelf());
  RunFor(0.6);
  EXPECT_FLOAT_EQ(Alpha(&tutorial->gameObject()), 1);
  EXPECT_FLOAT_EQ(Alpha(Page(tutorial, 0)), 1);
  auto* text = Page(tutorial, 0)->GetComponent<engine::Text>();
  // Tutorial() wrote "Aim with the pad"; the capitals and the size of 36 are set by the controller
  // when it starts.
  EXPECT_EQ(text->text, "AIM WITH THE PAD");
  EXPECT_EQ(text->fontSize, 36);

  EXPECT_EQ(Next(tutorial, 0), engine::ClickResult::Ok);
  EXPECT_EQ(Next(tutorial, 0), engine::ClickResult::NotInteractable) << "a page fading out takes no clicks";
  // The wait is split to catch the order of the switch: 0.25 s after the click the first page is
  // still fading and the second is off, and at 0.6 s in total they have changed places.
  RunFor(0.25);
  EXPECT_FALSE(Page(tutorial, 1)->activeSelf()) << "the next page waits for the fade";
  RunFor(0.35);
  EXPECT_FALSE(Page(tutorial, 0)->activeSelf());
  EXPECT_TRUE(Page(tutorial, 1)->activeSelf());
  EXPECT_EQ(Next(tutorial, 1), engine::ClickResult::Ok) << "a page takes clicks from the moment it is on";
  RunFor(0.6);
  // The flag must survive until the click on the last page, so a player who leaves midway sees the
  // tutorial again. That click clears it at once, before the closing fade has run.
  EXPECT_TRUE(SaveData::Instance()->Tutorial);
  EXPECT_EQ(Next(tutorial, 2), engine::ClickResult::Ok);
  EXPECT_FALSE(SaveData::Instance()->Tutorial);
  RunFor(1.2);
  EXPECT_FALSE(tutorial->gameObject().activeSelf());

  // The cleared flag was saved.
  SaveData::ResetInstance();
  // The record in memory is gone by now, and a fresh one has the flag set, so a false value can
  // only come from storage.
  QNT_SaveSystem::LoadProgress();
  EXPECT_FALSE(SaveData::Instance()->Tutorial);
}

TEST_F(TutorialTest, OnePageEndsAtOnceWithoutFades) {
  auto* tutorial = Tutorial(1, false);
  Frame();
  EXPECT_FLOAT_EQ(Alpha(Page(tutorial, 0)), 1);
  EXPECT_EQ(Next(tutorial, 0), engine::ClickResult::Ok);
  EXPECT_FALSE(SaveData::Instance()->Tutorial);
  EXPECT_FALSE(tutorial->gameObject().activeSelf()) << "without fades the panel is off at once";
  // The index moves past the only page, from 0 to 1, which is how the end of the tutorial shows in
  // it.
  EXPECT_EQ(tutorial->currentTutorial, 1);
}

TEST_F(TutorialTest, WithTheFlagClearedThePanelIsNeverShown) {
  // Cleared before the controller exists, so its start already finds the tutorial done; the index
  // stays 0 because no page was ever left.
  SaveData::Instance()->Tutorial = false;
  auto* tutorial = Tutorial(2);
  Frame();
  RunFor(1);
  EXPECT_FALSE(tutorial->gameObject().activeSelf());
  EXPECT_EQ(tutorial->currentTutorial, 0);
}

class SmallComponentsTest : public test_support::GameFixture {};

TEST_F(SmallComponentsTest, InfoButtonFadesThePanelInThenOutAndTakesInputAtOnce) {
  auto* panel = GameObject::Create("InfoPanel")->AddComponent<engine::CanvasGroup>();
  auto* info = GameObject::Create("Info")->AddComponent<Umbrel::InfoButton>();
  info->panel = panel;
  Frame();
  EXPECT_FLOAT_EQ(panel->alpha, 0);
  EXPECT_FALSE(panel->interactable);

  info->ToggleButtons();
  EXPECT_TRUE(panel->interactable);
  EXPECT_TRUE(panel->blocksRaycasts);
  // About half way through the fade. The bounds of 0.2 and 0.8 only require that a fade is under
  // way, whatever its curve; after 0.55 s in total it must be complete.
  RunFor(0.25);
  EXPECT_GT(panel->alpha, 0.2f);
  EXPECT_LT(panel->alpha, 0.8f);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(panel->alpha, 1);

  info->ToggleButtons();
  // Input goes off with the toggle itself, while the panel is still fully visible, so a panel
  // fading out cannot catch clicks.
  EXPECT_FALSE(panel->interactable);
  EXPECT_FALSE(panel->blocksRaycasts);
  RunFor(0.55);
  EXPECT_FLOAT_EQ(panel->alpha, 0);
}

TEST_F(SmallComponentsTest, LookAtCameraFollowsTheCameraOrFacesItOnceAtStart) {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  // Both signs stay at the origin, so a camera on the x axis makes the expected forward vector (1,
  // 0, 0).
  camera->transform().localPosition = {10, 0, 0};
  auto* follower = GameObject::Create("Sign")->AddComponent<LookAtCamera>();
  auto* once = GameObject::Create("Label")->AddComponent<LookAtCamera>();
  once->lookOnlyOnAwake = true;
  Frame();
  for (auto* look : {follower, once}) {
    auto forward = look->transform().forward();
    EXPECT_NEAR(forward.x, 1, 1e-4);
    EXPECT_NEAR(forward.z, 0, 1e-4);
  }
  // Now the view direction is parallel to the world's up axis, the edge case of a look rotation,
  // because up no longer fixes the roll.
  camera->transform().localPosition = {0, 10, 0};
  Frame();
  EXPECT_NEAR(follower->transform().forward().y, 1, 1e-4) << "straight up";
  EXPECT_NEAR(once->transform().forward().x, 1, 1e-4) << "turned once only";
}

}  // namespace
}  // namespace hunt
