/*
 * Checks how tweens end when the objects they depend on go away. The target may be destroyed
 * during play, by a callback of the same sequence, through a linked owner, or by a reset of the
 * whole world. In these cases the tween must stop without running its completion, and later tweens
 * must still work. Counters and flags captured by reference record what ran, so they have to
 * outlive the frames that follow.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "packages/tween/sequence.h"
#include "packages/tween/tween.h"
#include "packages/tween/tween_fixture.h"
#include "packages/tween/ui_tweens.h"

namespace tween::test {
namespace {

TEST_F(TweenTest, DestroyedTargetEndsItsTweenQuietly) {
  auto* group = MakeGroup("Copy");
  bool completed = false;
  Tween fade = Fade(*group, 0, 1).OnComplete([&] { completed = true; });
  RunFor(0.5);

  engine::Destroy(&group->gameObject());
  RunFor(1);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  fade.Kill(true);  // a handle of an ended tween is still safe to use
  EXPECT_FALSE(completed);
  EXPECT_TRUE(errors.empty());
}

// Whether the target goes between frames or from the sequence's own callback, the rest of the
// sequence does not play.
TEST_F(TweenTest, DestroyedTargetEndsTheWholeSequenceQuietly) {
  // Destroyed from outside at 0.5 s, the label ends the sequence while the first fade is still at
  // 0.5, although the label's own step has not begun. Destroyed from the callback, the first fade
  // has reached 0 and only that callback is counted.
  for (bool from_callback : {false, true}) {
    SCOPED_TRACE(from_callback);
    auto* first = MakeGroup("First");
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    int callbacks = 0;
    Sequence sequence = NewSequence();
    sequence.Append(Fade(*first, 0, 1).SetEase(Ease::Linear))
        .AppendCallback([&] {
          if (from_callback) engine::DestroyImmediate(&label->gameObject());
          ++callbacks;
        })
        .Append(Fade(*label, 0, 1))
        .AppendCallback([&] { ++callbacks; })
        .OnComplete([&] { ++callbacks; });
    RunFor(0.5);
    if (!from_callback) engine::DestroyImmediate(&label->gameObject());

    RunFor(2);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(callbacks, from_callback ? 1 : 0);
    // One frame of this fade changes alpha by about 0.017, so the tolerance allows for one frame
    // more or less.
    EXPECT_NEAR(first->alpha, from_callback ? 0.0f : 0.5f, 0.02f);
  }
}

TEST_F(TweenTest, LinkedTweenEndsWithItsObject) {
  auto* owner = engine::GameObject::Create("Owner");
  float value = 0;
  int sets = 0;
  // The getter and setter reach only local variables, so the link is what ties this tween to an
  // object's life.
  Tween tween = To([&] { return value; },
                   [&](float v) {
                     value = v;
                     ++sets;
                   },
                   1, 1)
                    .SetLink(*owner);
  RunFor(0.5);
  int sets_before = sets;
  EXPECT_GT(sets_before, 0);

  engine::DestroyImmediate(owner);
  RunFor(1);
  EXPECT_EQ(sets, sets_before);
  EXPECT_FALSE(tween.IsActive());
}

// The engine's reset destroys the targets; the tween clock stays in the frame for what comes next.
TEST_F(TweenTest, WorldResetDropsTweensOfItsObjectsAndLaterTweensStillPlay) {
  Fade(*MakeGroup("Old"), 0, 1);
  RunFor(0.25);
  // Proves the tween was running, so the zero after the reset means something.
  ASSERT_EQ(Tweens::ActiveCount(), 1);

  engine::World::Get().Reset();
  Frame();
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  auto* group = MakeGroup("New");
  bool completed = false;
  Fade(*group, 0, 1).OnComplete([&] { completed = true; });
  RunFor(1);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace tween::test
