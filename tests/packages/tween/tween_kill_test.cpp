/*
 * Ends tweens and sequences early and checks what is left behind. A plain kill freezes values
 * where they are and runs no callbacks, while a kill with completion jumps to the end values and
 * runs the callbacks still due. Tests share a panel with a fade target and a movable rect, plus a
 * list of events that shows which callbacks ran and in what order. Most run some time after the
 * kill, to prove that nothing plays on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "packages/tween/sequence.h"
#include "packages/tween/tween.h"
#include "packages/tween/tween_fixture.h"
#include "packages/tween/ui_tweens.h"

namespace tween::test {
namespace {

class KillTest : public TweenTest {
 protected:
  void SetUp() override {
    TweenTest::SetUp();
    auto* object = engine::GameObject::Create("Panel");
    group = object->AddComponent<engine::CanvasGroup>();
    rect = object->AddComponent<engine::RectTransform>();
  }

  // Fades the group from its initial alpha of 1, so 0.5 s in it stands at 0.5.
  Tween LinearFade() {
    return Fade(*group, 0, 1).SetEase(Ease::Linear).OnComplete([this] { events.push_back("faded"); });
  }

  engine::CanvasGroup* group = nullptr;
  engine::RectTransform* rect = nullptr;
  std::vector<std::string> events;
};

TEST_F(KillTest, KillStopsWhereItIsWithoutOnComplete) {
  Tween fade = LinearFade();
  RunFor(0.5);
  fade.Kill();
  EXPECT_FALSE(fade.IsActive());
  RunFor(1);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  EXPECT_TRUE(events.empty());
}

TEST_F(KillTest, KillWithCompleteJumpsToTheEndAndRunsOnCompleteOnce) {
  Tween fade = LinearFade();
  RunFor(0.5);
  fade.Kill(true);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(events, std::vector<std::string>{"faded"});
  // A second kill on the ended tween must not run the callback again.
  fade.Kill(true);
  RunFor(1);
  EXPECT_EQ(events, std::vector<std::string>{"faded"});
}

TEST_F(KillTest, CompletingATweenStillInItsDelayEndsItAtItsEnd) {
  Tween fade = LinearFade().SetDelay(2);
  // No frame has run and two seconds of delay remain, yet the end value and the callback both
  // arrive at once.
  fade.Kill(true);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(events, std::vector<std::string>{"faded"});
}

TEST_F(KillTest, CompletingASequenceRunsItsRemainingStepsInOrder) {
  Sequence sequence = NewSequence();
  sequence.Append(LinearFade())
      .AppendCallback([this] { events.push_back("callback"); })
      .Append(MoveAnchoredX(*rect, 50, 1))
      .OnComplete([this] { events.push_back("done"); });
  // Only half of the first step has played; the callback and the whole move are still to come.
  RunFor(0.5);
  sequence.Kill(true);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(rect->anchoredPosition.x, 50);
  EXPECT_EQ(events, (std::vector<std::string>{"faded", "callback", "done"}));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(KillTest, KillingASequenceStopsEveryStepAfterIt) {
  // Kept as a separate handle so the test can see that a step which never started is ended too.
  Tween move = MoveAnchoredX(*rect, 50, 1);
  Sequence sequence = NewSequence();
  sequence.Append(LinearFade())
      .AppendCallback([this] { events.push_back("callback"); })
      .Append(move)
      .OnComplete([this] { events.push_back("done"); });
  RunFor(0.5);
  sequence.Kill();
  EXPECT_FALSE(move.IsActive());
  RunFor(3);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  EXPECT_EQ(rect->anchoredPosition.x, 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(KillTest, KillAllEndsEveryTweenWhereItIsOrAtItsEnd) {
  // The second pass reuses the same objects, so values and events are put back first. Halfway, the
  // kill leaves alpha 0.5 and x 25; with completion they become 0 and 50, and the fade's callback
  // adds the one event.
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    group->alpha = 1;
    rect->anchoredPosition = {};
    events.clear();
    LinearFade();
    MoveAnchoredX(*rect, 50, 1).SetEase(Ease::Linear);
    RunFor(0.5);

    Tweens::KillAll(complete);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    RunFor(1);
    EXPECT_NEAR(group->alpha, complete ? 0 : 0.5f, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition.x, complete ? 50 : 25, 1e-3f);
    EXPECT_EQ(events.size(), complete ? 1u : 0u);
  }
}

}  // namespace
}  // namespace tween::test
