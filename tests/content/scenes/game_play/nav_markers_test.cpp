// The navigation indicators drawn: a marker where the object is on screen, an arrow at the edge
// pointing toward it when it is not, pooled images that follow indicators coming and going, all
// under the rest of the interface.

#include <cmath>

#include "content/scenes/game_play/fixture.h"
#include "content/scenes/game_play/nav_markers.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "hunting/damage/damage_manager.h"
#include "hunting/the_game_manager.h"
#include "packages/nav_indicator/nav_indicator.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

using nav_indicator::NavIndicator;

// A camera at the origin looking along +z, the markers' canvas, and indicators placed around it,
// on a screen of another size than the canvas.
class NavMarkersTest : public test_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Screen::SetSize(1280, 720);
    engine::GameObject::Create("Eye")->AddComponent<engine::Camera>();
    canvas = content::BuildNavMarkers();
    markers = canvas->GetComponent<content::NavMarkers>();
    Frame();
  }

  // Gives a new object at a world point an indicator that is already on; the tests run a Frame()
  // before asking for its marker.
  NavIndicator* Indicator(engine::Vector3 at) {
    auto* object = engine::GameObject::Create("Marked");
    object->transform().SetPosition(at);
    auto* indicator = object->AddComponent<NavIndicator>();
    indicator->SetIndicator(true);
    return indicator;
  }
  engine::Rect Area() const { return canvas->GetComponent<engine::Canvas>()->rootRect(); }
  // Markers are placed in canvas units from the lower-left corner, so a place compares directly
  // with scaled screen pixels and with the sides of Area().
  static engine::Vector2 PlaceOf(const engine::GameObject& marker) {
    return marker.GetComponent<engine::RectTransform>()->anchoredPosition;
  }

  engine::GameObject* canvas = nullptr;
  content::NavMarkers* markers = nullptr;
};

TEST_F(NavMarkersTest, AnIndicatorInViewGetsAMarkerAtItsScreenPlaceInCanvasUnits) {
  auto* indicator = Indicator({2, 1, 10});
  Frame();
  ASSERT_TRUE(indicator->onScreen());
  auto* marker = markers->MarkerOf(*indicator);
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->activeInHierarchy());
  EXPECT_FALSE(markers->ArrowAngleOf(*indicator).has_value());
  // Right of and above the centre, scaled from 1280x720 pixels to the canvas.
  engine::Rect area = Area();
  engine::Vector2 pixels = indicator->screenPosition();
  EXPECT_GT(pixels.x, 640);
  EXPECT_GT(pixels.y, 360);
  // Each axis scales by its own ratio: a pixel x of 960 must land at three quarters of the canvas
  // width, since 960 / 1280 is 0.75.
  EXPECT_NEAR(PlaceOf(*marker).x, pixels.x * area.width / 1280, 0.01f);
  EXPECT_NEAR(PlaceOf(*marker).y, pixels.y * area.height / 720, 0.01f);
  EXPECT_FALSE(marker->GetComponent<engine::Image>()->raycastTarget);
}

TEST_F(NavMarkersTest, AnIndicatorOutOfViewGetsAnEdgeArrowPointingTowardIt) {
  // Angles run counterclockwise in degrees from the right of the screen: 0 points right, 90 up,
  // 180 left and 270 down.
  struct Case {
    const char* where;
    engine::Vector3 at;
    float degrees;
  };
  // Points at z = -10 lie behind the camera. One straight behind has no sideways direction and is
  // expected to point down, at 270. One behind and to the right must still point right, although
  // dividing by its negative depth would mirror it to the left.
  const Case cases[] = {
      {"right", {50, 0, 1}, 0},           {"above", {0, 50, 1}, 90},    {"left", {-50, 0, 1}, 180},
      {"below", {0, -50, 1}, 270},        {"behind", {0, 0, -10}, 270}, {"behind right", {8, 0, -10}, 0},
      {"up and left", {-30, 30, 1}, 135},
  };
  engine::Rect area = Area();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    auto* indicator = Indicator(c.at);
    Frame();
    ASSERT_FALSE(indicator->onScreen());
    auto angle = markers->ArrowAngleOf(*indicator);
    ASSERT_TRUE(angle.has_value());
    // Compares the angles round the circle. An arrow at 355 for an expected 0 is off by the
    // shorter way, 360 - 355 = 5, and passes. One given as -90 for an expected 270 differs by 360,
    // which fmod brings to 0.
    float off = std::fmod(std::abs(*angle - c.degrees), 360.0f);
    EXPECT_LT(std::min(off, 360 - off), 12) << *angle;
    // Whole on screen, against the edge it points at.
    engine::Vector2 place = PlaceOf(*markers->MarkerOf(*indicator));
    float inset = content::NavMarkers::kEdgeInset;
    EXPECT_GE(place.x, inset - 0.01f);
    EXPECT_LE(place.x, area.width - inset + 0.01f);
    EXPECT_GE(place.y, inset - 0.01f);
    EXPECT_LE(place.y, area.height - inset + 0.01f);
    // The bounds above would also accept an arrow in mid-screen. Requiring the smallest of the
    // four edge distances to equal the inset puts it on the border of the inset rectangle.
    float from_edge = std::min(std::min(place.x, area.width - place.x), std::min(place.y, area.height - place.y));
    EXPECT_NEAR(from_edge, inset, 0.01f);
    engine::DestroyImmediate(&indicator->gameObject());
  }
}

TEST_F(NavMarkersTest, MarkersFollowIndicatorsSwitchedOffOrDestroyedAndAreReused) {
  auto* first = Indicator({1, 0, 10});
  auto* second = Indicator({-1, 0, 10});
  Frame();
  auto* first_marker = markers->MarkerOf(*first);
  auto* second_marker = markers->MarkerOf(*second);
  ASSERT_NE(first_marker, nullptr);
  ASSERT_NE(second_marker, nullptr);
  EXPECT_NE(first_marker, second_marker);
  EXPECT_EQ(markers->pooled(), 2);

  first->SetIndicator(false);
  Frame();
  EXPECT_EQ(markers->MarkerOf(*first), nullptr);
  ASSERT_NE(markers->MarkerOf(*second), nullptr);
  // Counts children by their own active flag: the image that served the first indicator stays
  // under the canvas for reuse, but must be switched off.
  int active = 0;
  for (int i = 0; i < canvas->transform().childCount(); ++i) {
    active += canvas->transform().GetChild(i)->gameObject().activeSelf();
  }
  EXPECT_EQ(active, 1);

  // With the first indicator off and the second destroyed, no image may stay on. Two frames leave
  // room for a destruction that takes effect only at the end of a frame.
  engine::Destroy(&second->gameObject());
  Frame();
  Frame();
  for (int i = 0; i < canvas->transform().childCount(); ++i) {
    EXPECT_FALSE(canvas->transform().GetChild(i)->gameObject().activeSelf());
  }
  // New indicators take the pooled images.
  for (int i = 0; i < 2; ++i) Indicator({static_cast<float>(i), 0, 10});
  // Three indicators are on now, the two new ones and the first again, against two idle images.
  // The pool has to grow by one, to 3; without reuse it would hold 5.
  first->SetIndicator(true);
  Frame();
  EXPECT_EQ(markers->pooled(), 3);
  EXPECT_EQ(canvas->transform().childCount(), 3);
}

class NavMarkersSceneTest : public GamePlayFixture {};

TEST_F(NavMarkersSceneTest, TheMarkersDrawUnderEveryOtherCanvasOfTheHunt) {
  ASSERT_NE(Open(2), nullptr);
  auto* markers = At("NavMarkers");
  ASSERT_NE(markers, nullptr);
  ASSERT_NE(markers->GetComponent<content::NavMarkers>(), nullptr);
  int order = markers->GetComponent<engine::Canvas>()->sortingOrder;
  int others = 0;
  for (auto& root : engine::World::Get().roots()) {
    auto* canvas = root && root->IsAlive() ? root->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas || root.get() == markers) continue;
    ++others;
    EXPECT_GT(canvas->sortingOrder, order) << root->name;
  }
  // Without this check the test would pass even if the loop had met no other canvas.
  EXPECT_GT(others, 0);
}

// A shot bird is marked until it is picked up: its indicator comes on and the markers show it.
TEST_F(NavMarkersSceneTest, AFallenBirdIsMarked) {
  ASSERT_NE(Open(2), nullptr);
  ASSERT_EQ(Press("Canvas/LevelBrief/HideLevelBrief"), engine::ClickResult::Ok);
  Frame();
  auto* director = TheGameManager::Instance();
  ASSERT_NE(director, nullptr);
  ASSERT_TRUE(director->CurrentTask);
  engine::GameObject& bird = director->CurrentTask->transform().GetChild(0)->gameObject();
  auto* indicator = bird.GetComponentInChildren<NavIndicator>(true);
  ASSERT_NE(indicator, nullptr);
  auto* markers = At("NavMarkers")->GetComponent<content::NavMarkers>();
  // The bird must start unmarked, or the marker found at the end would prove nothing about the
  // shot.
  EXPECT_EQ(markers->MarkerOf(*indicator), nullptr);
  ASSERT_TRUE(bird.GetComponent<DamageManager>()->ApplyDamage(1000, {0, 0, 1}, &bird, 40));
  // The kill is handled in a frame after the hit and the markers follow the indicator as frames
  // run, so time must pass before either is checked.
  RunFor(0.5);
  ASSERT_TRUE(indicator->indicatorOn());
  auto* marker = markers->MarkerOf(*indicator);
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->activeInHierarchy());
}

}  // namespace
}  // namespace hunt
