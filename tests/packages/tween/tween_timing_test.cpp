/*
 * Checks when tweens start, wait and finish, down to the single frame. At 60 frames per second a
 * one second tween takes 60 frames, so several tests stop at frame 59 and then step once more.
 * Others change the time scale, add a delay, start a tween from a completion callback or throw
 * from one. Progress is read from the target's value, from the tween's handle and from counters
 * set by callbacks.
 */
#include <cstdint>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "packages/tween/tween.h"
#include "packages/tween/tween_fixture.h"
#include "packages/tween/ui_tweens.h"

namespace tween::test {
namespace {

TEST_F(TweenTest, FadeEndsOnItsLastFrameAndCompletesOnce) {
  auto* group = MakeGroup();
  int completions = 0;
  Tween fade = Fade(*group, 0.2f, 1).OnComplete([&] { ++completions; });

  // After 59 of 60 frames the fade must be close to its end but not there.
  for (int i = 0; i < 59; ++i) Frame();
  EXPECT_GT(group->alpha, 0.2f);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(fade.IsActive());

  Frame();
  EXPECT_EQ(group->alpha, 0.2f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  RunFor(1);
  EXPECT_EQ(completions, 1);
}

// Fades its group out over a second from the frame it starts in.
class FadeOutOnStart : public engine::Component {
 public:
  Tween fade;
  int64_t startFrame = 0;

 protected:
  void Start() override {
    startFrame = engine::Time::frameCount();
    fade = Fade(*GetComponent<engine::CanvasGroup>(), 0, 1);
  }
};

// That frame's time had passed before the tween existed: it counts from the next frame on.
TEST_F(TweenTest, TweenMadeDuringAFrameStartsCountingAfterIt) {
  // Keeps another tween in play, so the new one is made while tweens are already being advanced.
  Fade(*MakeGroup("AlreadyPlaying"), 0, 10);
  Frame();
  auto* group = MakeGroup();
  auto* starter = group->gameObject().AddComponent<FadeOutOnStart>();
  Frame();
  // Confirms that Start ran within the frame just stepped, which the counts below rely on.
  ASSERT_EQ(starter->startFrame, engine::Time::frameCount());
  EXPECT_EQ(group->alpha, 1);

  for (int i = 0; i < 59; ++i) Frame();
  EXPECT_TRUE(starter->fade.IsActive());
  Frame();
  EXPECT_FALSE(starter->fade.IsActive());
  EXPECT_EQ(group->alpha, 0);
}

TEST_F(TweenTest, GameTimeFollowsTheTimeScaleAndUnscaledTimeDoesNot) {
  auto* game = MakeGroup("Game");
  auto* menu = MakeGroup("Menu");
  Fade(*game, 0, 1).SetEase(Ease::Linear);
  Fade(*menu, 0, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Unscaled);

  // At scale 0 the game fade stands still while the unscaled one covers half its way.
  engine::Time::SetTimeScale(0);
  RunFor(0.5);
  EXPECT_EQ(game->alpha, 1);
  EXPECT_NEAR(menu->alpha, 0.5f, 1e-4f);

  // Half a second at half speed gives the game fade 0.25 s, so alpha drops from 1 to 0.75. The
  // menu fade has had its full second.
  engine::Time::SetTimeScale(0.5f);
  RunFor(0.5);
  EXPECT_NEAR(game->alpha, 0.75f, 1e-4f);
  EXPECT_EQ(menu->alpha, 0);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  auto* group = MakeGroup();
  Tween fade = Fade(*group, 0, 1).SetEase(Ease::Linear).SetDelay(0.5f);

  RunFor(0.25);
  EXPECT_FALSE(fade.IsPlaying());
  group->alpha = 0.8f;  // changed by someone else while the tween waits
  RunFor(0.25);
  EXPECT_EQ(group->alpha, 0.8f);

  // Half of the way from 0.8 to 0 is 0.4; a start value read at creation would have given 0.5.
  RunFor(0.5);
  EXPECT_TRUE(fade.IsPlaying());
  EXPECT_NEAR(group->alpha, 0.4f, 1e-4f);
  RunFor(0.5);
  EXPECT_EQ(group->alpha, 0);
}

// A fade whose completion slides a panel in, as screens chain their intro animations.
TEST_F(TweenTest, OnCompleteCanStartTheNextTween) {
  auto* cover = MakeGroup("Cover");
  auto* panel = engine::GameObject::Create("Panel")->AddComponent<engine::RectTransform>();
  panel->anchoredPosition = {-100, 0};
  // The lambda copies the pointer, and the slide it makes plays on without a kept handle.
  Fade(*cover, 0, 0.5f).OnComplete([panel] { MoveAnchoredX(*panel, 100, 0.5f).SetEase(Ease::Linear); });

  RunFor(0.5);
  EXPECT_EQ(cover->alpha, 0);
  // The slide is made in the frame that ends the fade, so it has not moved yet. After 15 of its 30
  // frames it is halfway from -100 to 100, at 0.
  EXPECT_EQ(panel->anchoredPosition.x, -100);
  RunFor(0.25);
  EXPECT_NEAR(panel->anchoredPosition.x, 0, 1e-3f);
  RunFor(0.25);
  EXPECT_EQ(panel->anchoredPosition.x, 100);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheOtherTweensCarryOn) {
  auto* first = MakeGroup("First");
  auto* second = MakeGroup("Second");
  bool second_done = false;
  // Both fades end in the same frame, so the exception is thrown while the second one's completion
  // is also due.
  Fade(*first, 0, 0.5f).OnComplete([] { throw std::runtime_error("card missing"); });
  Fade(*second, 0, 0.5f).OnComplete([&] { second_done = true; });

  ASSERT_NO_THROW(RunFor(0.5));
  EXPECT_TRUE(second_done);
  // Asserted before the first entry is read, since indexing an empty vector is undefined.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("card missing"), std::string::npos);
}

}  // namespace
}  // namespace tween::test
