/*
 * Plays sequences of tweens on the fixture's virtual clock and compares values, events and total
 * length at chosen moments. The fixture supplies one object whose panel and transform the steps
 * move, and callbacks append names to a shared list, so the order of that list is the order in
 * which things ran. The three tests cover steps played one after another, a step joined to its
 * predecessor, and a running tween handed to a sequence.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "packages/tween/sequence.h"
#include "packages/tween/transform_tweens.h"
#include "packages/tween/tween.h"
#include "packages/tween/tween_fixture.h"
#include "packages/tween/ui_tweens.h"

namespace tween::test {
namespace {

class SequenceTest : public TweenTest {
 protected:
  void SetUp() override {
    TweenTest::SetUp();
    auto* object = engine::GameObject::Create("Message");
    panel = object->AddComponent<engine::CanvasGroup>();
    // Starts hidden, so a fade to 1 has a distance to cover.
    panel->alpha = 0;
    transform = &object->transform();
  }
  auto Note(const char* event) {
    // The callback captures the fixture, so it may only run while the test object lives.
    return [this, event] { events.push_back(event); };
  }

  engine::CanvasGroup* panel = nullptr;
  engine::Transform* transform = nullptr;
  std::vector<std::string> events;
};

// Shows a message: in, grow, hold, out; each step starts from where the one before left off.
TEST_F(SequenceTest, PlaysItsStepsInOrderWithTheIntervalAndCallbacks) {
  Sequence sequence = NewSequence();
  sequence.Append(Fade(*panel, 1, 0.5f).SetEase(Ease::Linear).OnComplete(Note("shown")))
      .Append(Scale(*transform, 2, 0.5f).SetEase(Ease::Linear).OnComplete(Note("grown")))
      .AppendInterval(0.5f)
      .AppendCallback(Note("held"))
      .Append(Fade(*panel, 0, 0.5f).SetEase(Ease::Linear).OnComplete(Note("hidden")))
      .OnComplete(Note("done"));
  // Three steps and one interval of 0.5 s each; the callback adds no time.
  EXPECT_FLOAT_EQ(sequence.Duration(), 2);

  // Time 0.25 is halfway through the fade in, and the scale must not have moved yet.
  RunFor(0.25);
  EXPECT_NEAR(panel->alpha, 0.5f, 1e-4f);
  EXPECT_EQ(transform->localScale.x, 1);
  // Time 0.75: the fade is over and the scale is halfway from 1 to 2.
  RunFor(0.5);
  EXPECT_EQ(panel->alpha, 1);
  EXPECT_NEAR(transform->localScale.x, 1.5f, 1e-4f);
  RunFor(0.5);
  EXPECT_EQ(transform->localScale.x, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "grown"}));
  RunFor(0.5);
  EXPECT_NEAR(panel->alpha, 0.5f, 1e-4f);  // the fade out started from 1, not from the 0 it had at first
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "grown", "held"}));
  EXPECT_TRUE(sequence.IsActive());

  RunFor(0.25);
  EXPECT_EQ(panel->alpha, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "grown", "held", "hidden", "done"}));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, JoinedTweenStartsWithThePreviousOne) {
  Sequence sequence = NewSequence();
  sequence.Append(Fade(*panel, 1, 1).SetEase(Ease::Linear))
      .Join(Scale(*transform, 3, 0.5f).SetEase(Ease::Linear))
      .AppendCallback(Note("after both"));
  // The joined 0.5 s scale runs inside the 1 s fade, so the longer of the two sets the length.
  EXPECT_FLOAT_EQ(sequence.Duration(), 1);

  RunFor(0.5);
  EXPECT_NEAR(panel->alpha, 0.5f, 1e-4f);
  EXPECT_EQ(transform->localScale.x, 3);
  EXPECT_TRUE(events.empty());
  RunFor(0.5);
  EXPECT_EQ(events, std::vector<std::string>{"after both"});
}

TEST_F(SequenceTest, RefusesATweenAlreadyUnderWay) {
  Tween fade = Fade(*panel, 1, 1).SetEase(Ease::Linear);
  RunFor(0.5);
  Sequence sequence = NewSequence();
  sequence.Append(fade).AppendCallback(Note("end"));
  // The refused tween adds no time, yet the callback appended after it still runs.
  EXPECT_FLOAT_EQ(sequence.Duration(), 0);

  RunFor(0.5);
  EXPECT_EQ(panel->alpha, 1);  // played on by the frame clock, untouched by the sequence
  EXPECT_EQ(events, std::vector<std::string>{"end"});
}

}  // namespace
}  // namespace tween::test
