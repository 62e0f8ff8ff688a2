// The navigation indicator: switched on, it follows its object on screen, or sits on the screen's
// edge towards it; switched off, it keeps still.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "packages/nav_indicator/nav_indicator.h"
#include "packages/tween/tween_fixture.h"  // a fresh world on a virtual frame clock

namespace nav_indicator {
namespace {

class NavIndicatorTest : public tween::test::TweenTest {
 protected:
  void SetUp() override {
    TweenTest::SetUp();
    engine::Screen::SetSize(1000, 500);  // put back by the next run reset
    engine::World::Get().BeginBuild();
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->fieldOfView = 90;
    target = engine::GameObject::Create("Bird");
    indicator = target->AddComponent<NavIndicator>();
    engine::World::Get().EndBuild();
    Frame();
  }
  void At(engine::Vector3 where) {
    target->transform().SetPosition(where);
    Frame();
  }

  engine::GameObject* target = nullptr;
  NavIndicator* indicator = nullptr;
};

TEST_F(NavIndicatorTest, FollowsItsObjectOnScreenAndPointsFromTheEdgeOffIt) {
  At({0, 0, 10});
  EXPECT_FALSE(indicator->indicatorOn());
  EXPECT_FALSE(indicator->onScreen());  // off: not followed
  indicator->SetIndicator(true);
  struct Case {
    engine::Vector3 where;
    bool on_screen;
    engine::Vector2 expected;
  };
  const Case cases[] = {
      {{0, 0, 10}, true, {500, 250}},      // straight ahead: the centre
      {{0, 5, 10}, true, {500, 375}},      // up by half the view's half-height
      {{100, 0, 10}, false, {1000, 250}},  // far right: on the right edge
      {{-100, 0, 10}, false, {0, 250}},    // far left
      {{0, 0, -10}, false, {}},            // behind: somewhere on the edge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.where.x) + "," + testing::PrintToString(c.where.z));
    At(c.where);
    EXPECT_EQ(indicator->onScreen(), c.on_screen);
    engine::Vector2 at = indicator->screenPosition();
    if (c.where.z > 0) {
      EXPECT_NEAR(at.x, c.expected.x, 1);
      EXPECT_NEAR(at.y, c.expected.y, 1);
    } else {
      bool on_edge = at.x <= 1 || at.x >= 999 || at.y <= 1 || at.y >= 499;
      EXPECT_TRUE(on_edge) << at.x << "," << at.y;
    }
  }
}

}  // namespace
}  // namespace nav_indicator
