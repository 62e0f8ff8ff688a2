/*
 * Drives an Animator through its states one simulated frame at a time and checks which state is
 * current, how far it has played and which callbacks ran. A virtual clock stands in for real time,
 * so results follow from frame counts: five frames of 0.1 s are half of a 1 s state. Tests add
 * states and transitions first, run StartFrame so the components start without using up time, then
 * set parameters and step. Parameters set between frames take effect in the next step, so the
 * checks come after StepFrames.
 */
#include "engine/animation/animator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"

namespace engine::test {
namespace {

// World is reached through a global accessor and outlives a test, so the fixture resets it both
// before and after the test body.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    World::Get().SetClock(&clock_);
    object_ = GameObject::Create("Cover");
    animator_ = object_->AddComponent<Animator>();
  }
  void TearDown() override {
    World::Get().Reset();
    // clock_ is a member of the fixture and dies with it, so the world must let go of the pointer
    // here.
    World::Get().SetClock(nullptr);
  }

  // The first frame of a fresh clock has no delta; it starts the components.
  void StartFrame() { World::Get().Step(); }
  void StepFrames(int frames, double seconds = 0.1) {
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the step so that this step sees the new delta.
      clock_.Advance(seconds);
      World::Get().Step();
    }
  }

  // A fader's cover: shown until "FadeOut" fades it in over 0.5 s, "FadeIn" fades it away.
  CanvasGroup* BuildFader() {
    auto* group = object_->AddComponent<CanvasGroup>();
    group->alpha = 0;
    // A length of zero makes this a resting state that reaches its end as soon as it plays, which
    // also reports a state end.
    animator_->AddState("Clear", 0, [group](float) { group->alpha = 0; });
    animator_->AddState("FadeOut", 0.5f, [group](float t) { group->alpha = t; });
    animator_->AddState("FadeIn", 0.5f, [group](float t) { group->alpha = 1 - t; });
    animator_->AddTransition("Clear", "FadeOut", Animator::Condition::Trigger("FadeOut"));
    // Leaving from any state lets FadeIn interrupt FadeOut, while FadeOut can be entered only from
    // Clear.
    animator_->AddTransition(Animator::kAnyState, "FadeIn", Animator::Condition::Trigger("FadeIn"));
    return group;
  }

  VirtualClock clock_;
  GameObject* object_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, StartsInTheFirstOrDefaultState) {
  animator_->AddState("Idle", 1);
  animator_->AddState("Walk", 1);
  EXPECT_EQ(animator_->currentStateName(), "Idle");
  // The first state added is current until a default is named; naming one before the start frame
  // replaces it.
  animator_->SetDefaultState("Walk");
  StartFrame();
  EXPECT_EQ(animator_->currentStateName(), "Walk");
}

TEST_F(AnimatorTest, TriggerTakesItsTransitionAndIsConsumed) {
  CanvasGroup* cover = BuildFader();
  StartFrame();
  StepFrames(3);
  EXPECT_EQ(animator_->currentStateName(), "Clear");

  animator_->SetTrigger("FadeOut");
  // The first of these frames takes the transition and its 0.1 s already counts for the new state:
  // 0.3 s of 0.5 s gives 0.6.
  StepFrames(3);
  EXPECT_EQ(animator_->currentStateName(), "FadeOut");
  EXPECT_NEAR(cover->alpha, 0.6f, 1e-4);  // sampled every frame the state plays
  nlohmann::ordered_json fields;
  animator_->Report(fields);
  // A consumed trigger stays listed among the parameters and reads false.
  EXPECT_EQ(fields["parameters"]["FadeOut"], false);
  EXPECT_EQ(fields["currentState"], "FadeOut");
  EXPECT_NEAR(fields["normalizedTime"].get<float>(), 0.6f, 1e-4);
}

TEST_F(AnimatorTest, UnusedTriggerStaysSetUntilAStateCanUseIt) {
  animator_->AddState("Idle", 1);
  animator_->AddState("Aim", 1);
  animator_->AddState("Shoot", 1);
  animator_->AddTransition("Idle", "Aim", Animator::Condition::Trigger("Aim"));
  animator_->AddTransition("Aim", "Shoot", Animator::Condition::Trigger("Fire"));
  StartFrame();

  animator_->SetTrigger("Fire");  // nothing leaves Idle on Fire
  StepFrames(2);
  EXPECT_EQ(animator_->currentStateName(), "Idle");
  animator_->SetTrigger("Aim");
  StepFrames(1);
  EXPECT_EQ(animator_->currentStateName(), "Aim");
  StepFrames(1);  // the old Fire trigger is used now, one transition per frame
  EXPECT_EQ(animator_->currentStateName(), "Shoot");

  animator_->Play("Idle");
  animator_->SetTrigger("Aim");
  // Without the reset, the pending trigger would move Idle to Aim in the next step.
  animator_->ResetTrigger("Aim");
  StepFrames(1);
  EXPECT_EQ(animator_->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, BoolParametersOpenTransitionsBothWays) {
  animator_->AddState("Stand", 2, {}, Animator::WrapMode::Loop);
  animator_->AddState("Walk", 2, {}, Animator::WrapMode::Loop);
  animator_->AddState("Dead", 1);
  animator_->AddTransition("Stand", "Walk", Animator::Condition::Bool("Walk", true));
  animator_->AddTransition("Walk", "Stand", Animator::Condition::Bool("Walk", false));
  animator_->AddTransition(Animator::kAnyState, "Dead", Animator::Condition::Bool("Dead", true));
  StartFrame();

  animator_->SetBool("Walk", true);
  StepFrames(1);
  EXPECT_EQ(animator_->currentStateName(), "Walk");
  EXPECT_TRUE(animator_->GetBool("Walk"));
  StepFrames(5);
  EXPECT_EQ(animator_->currentStateName(), "Walk");  // the bool is not consumed
  animator_->SetBool("Walk", false);
  StepFrames(1);
  EXPECT_EQ(animator_->currentStateName(), "Stand");

  // An Any State bool transition enters once; it does not restart the state every frame.
  animator_->SetBool("Dead", true);
  // Four frames of a 1 s state give 0.4; re-entering on each frame while the bool stays true would
  // leave it at 0.1.
  StepFrames(4);
  EXPECT_EQ(animator_->currentStateName(), "Dead");
  EXPECT_NEAR(animator_->normalizedTime(), 0.4f, 1e-4);
}

TEST_F(AnimatorTest, EndCallbackRunsOnceWhenTheStateReachesItsEnd) {
  BuildFader();
  int completed = 0;
  std::vector<std::string> ended;
  animator_->SetStateEndCallback("FadeOut", [&] { ++completed; });
  animator_->OnStateEnd.Add([&](std::string name) { ended.push_back(name); });
  StartFrame();
  ended.clear();  // the zero-length start state ends at once

  animator_->SetTrigger("FadeOut");
  StepFrames(4);  // 0.4 of 0.5 s
  EXPECT_EQ(completed, 0);
  // The fifth frame brings the state to 0.5 s, exactly its length, and that frame runs the
  // callback.
  StepFrames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(ended, (std::vector<std::string>{"FadeOut"}));
  StepFrames(10);  // holding the last frame does not end it again
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(animator_->currentStateName(), "FadeOut");
  // Time keeps counting past the end: 15 frames are 1.5 s, or 3 lengths of 0.5 s.
  EXPECT_GT(animator_->normalizedTime(), 1);

  // Playing the state that is already current rewinds it, so five more frames reach the end a
  // second time.
  animator_->Play("FadeOut");  // a new play ends again
  StepFrames(5);
  EXPECT_EQ(completed, 2);
}

TEST_F(AnimatorTest, EndCallbackMayStartTheNextStateItself) {
  CanvasGroup* cover = BuildFader();
  // The callback runs during the fifth frame, whose pose is still full alpha; the trigger it sets
  // is taken in the sixth. That frame counts for FadeIn, so four more complete its 0.5 s.
  animator_->SetStateEndCallback("FadeOut", [this] { animator_->SetTrigger("FadeIn"); });
  StartFrame();
  animator_->SetTrigger("FadeOut");
  StepFrames(5);
  EXPECT_FLOAT_EQ(cover->alpha, 1);
  StepFrames(1);
  EXPECT_EQ(animator_->currentStateName(), "FadeIn");
  StepFrames(4);
  EXPECT_FLOAT_EQ(cover->alpha, 0);
}

TEST_F(AnimatorTest, OnEndTransitionFollowsTheReportedEnd) {
  animator_->AddState("Shoot", 0.2f);
  animator_->AddState("Idle", 1, {}, Animator::WrapMode::Loop);
  animator_->AddTransition("Shoot", "Idle", Animator::Condition::OnEnd());
  std::vector<std::string> ended;
  animator_->OnStateEnd.Add([&](std::string name) { ended.push_back(name); });
  StartFrame();
  // Two frames reach the 0.2 s end and report it, but the state stays current until the next frame
  // takes the transition.
  StepFrames(2);
  EXPECT_EQ(ended, (std::vector<std::string>{"Shoot"}));
  EXPECT_EQ(animator_->currentStateName(), "Shoot");
  StepFrames(1);
  EXPECT_EQ(animator_->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, UpdateModeChoosesGameOrRealTime) {
  struct Case {
    Animator::UpdateMode mode;
    float time_scale;
    float expected;
  };
  const std::vector<Case> cases = {
      {Animator::UpdateMode::Normal, 1, 0.5f},           {Animator::UpdateMode::Normal, 0, 0},
      {Animator::UpdateMode::Normal, 0.5f, 0.25f},       {Animator::UpdateMode::UnscaledTime, 0, 0.5f},
      {Animator::UpdateMode::UnscaledTime, 0.01f, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "unscaled " << (c.mode == Animator::UpdateMode::UnscaledTime) << " time scale "
                                    << c.time_scale);
    // Runs the fixture setup again so that animator_ points to a new Animator; a second "Fade" on
    // the same one would be refused as a duplicate.
    SetUp();
    animator_->AddState("Fade", 1);
    animator_->updateMode = c.mode;
    Time::SetTimeScale(c.time_scale);
    StartFrame();
    StepFrames(5);
    // The state lasts 1 s, so normalized time equals seconds played: 0.5 s at time scale 0.5 gives
    // 0.25 in Normal mode, and 0.5 in UnscaledTime whatever the scale.
    EXPECT_NEAR(animator_->normalizedTime(), c.expected, 1e-4);
  }
}

TEST_F(AnimatorTest, SpeedScalesTheClip) {
  animator_->AddState("Reload", 1);
  animator_->speed = 2;
  StartFrame();
  // 0.3 s at speed 2 plays 0.6 s of the 1 s state.
  StepFrames(3);
  EXPECT_NEAR(animator_->normalizedTime(), 0.6f, 1e-4);
}

TEST_F(AnimatorTest, UnknownNamesAreRefusedWithALogLine) {
  animator_->AddState("Idle", 1);
  std::vector<std::string> lines;
  int handle = Debug::AddListener([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
  animator_->Play("Missing");
  animator_->AddTransition("Idle", "Missing", Animator::Condition::OnEnd());
  animator_->AddState("Idle", 3);
  // Setting an unknown bool creates it and logs nothing, so the four lines come from the other
  // calls.
  animator_->SetBool("Jump", true);
  animator_->SetTrigger("Jump");  // a bool already
  // The listener holds a reference to the local lines, so it must be removed before the test
  // returns.
  Debug::RemoveListener(handle);

  EXPECT_EQ(lines.size(), 4u);
  EXPECT_EQ(animator_->currentStateName(), "Idle");
  EXPECT_TRUE(animator_->GetBool("Jump"));
  StartFrame();
  StepFrames(5);
  // Had the second AddState replaced the length with 3 s, this would be about 0.17.
  EXPECT_NEAR(animator_->normalizedTime(), 0.5f, 1e-4);  // still the 1 s Idle, no transition
}

}  // namespace
}  // namespace engine::test
