#include "engine/animation/animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/core_test_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine::test {
namespace {

// Counts the clip events the rifle's object receives.
class EventCounter : public Component {
 public:
  std::vector<std::string> received;
  bool OnMessage(std::string_view name, const MessageArg&) override {
    received.emplace_back(name);
    return true;
  }
};

// A rifle whose bolt (a child) is posed by three clips:
//   "Idle"  loop, 1 s: the bolt rests at the origin.
//   "Work"  once, 1 s: the bolt slides back 1 m by 0.5 s and returns, turning 90° about y;
//           "OnWorked" at its end.
//   "Spin"  loop, 2 s: the bolt's scale grows from 1 to 3.
class AnimationTest : public testing_core::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    GameObject* rifle = GameObject::Create("Rifle");
    bolt_ = &GameObject::Create("Bolt", &rifle->transform())->transform();
    counter_ = rifle->AddComponent<EventCounter>();
    animation_ = rifle->AddComponent<Animation>();
    animation_->playAutomatically = false;
    animation_->OnClipEnd.Add([this](std::string clip) { ends_.push_back(clip); });

    AnimationClip idle{"Idle", 1, WrapMode::Loop, {}, {}};
    idle.Curves("Bolt").position = {{0, {0, 0, 0}}};
    AnimationClip work{"Work", 1, WrapMode::Once, {}, {}};
    TransformCurves& slide = work.Curves("Bolt");
    slide.position = {{0, {0, 0, 0}}, {0.5f, {0, 0, -1}}, {1, {0, 0, 0}}};
    slide.rotation = {{0, Quaternion::identity()}, {1, Quaternion::Euler(0, 90, 0)}};
    work.AddEvent(1, "OnWorked");
    AnimationClip spin{"Spin", 2, WrapMode::Loop, {}, {}};
    spin.Curves("Bolt").scale = {{0, {1, 1, 1}}, {2, {3, 3, 3}}};
    animation_->AddClip(idle);
    animation_->AddClip(work);
    animation_->AddClip(spin);
    Frame(0);  // starts the components
  }

  // `count` frames of 0.1 s.
  void Tenths(int count) {
    for (int i = 0; i < count; ++i) Frame(0.1);
  }

  Transform* bolt_ = nullptr;
  EventCounter* counter_ = nullptr;
  Animation* animation_ = nullptr;
  std::vector<std::string> ends_;
};

TEST_F(AnimationTest, PosesThePartsAtTheSampledKeyframes) {
  EXPECT_EQ(animation_->clip(), "Idle");  // the first clip added is the default
  ASSERT_TRUE(animation_->Play("Work"));
  Tenths(2);
  EXPECT_NEAR(bolt_->localPosition.z, -0.4f, 1e-4f);
  Tenths(3);
  EXPECT_NEAR(animation_->State("Work")->normalizedTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(bolt_->localPosition.z, -1.0f, 1e-4f);
  Vector3 euler = bolt_->localRotation.EulerAngles();
  EXPECT_NEAR(euler.y, 45, 0.01f);
  EXPECT_TRUE(animation_->IsPlaying("Work"));
  EXPECT_FALSE(animation_->IsPlaying("Idle"));

  nlohmann::ordered_json fields;
  animation_->Report(fields);
  EXPECT_EQ(fields["clip"], "Idle");
  EXPECT_EQ(fields["isPlaying"], true);
  ASSERT_EQ(fields["playing"].size(), 1u);
  EXPECT_NEAR(fields["playing"]["Work"]["normalizedTime"].get<float>(), 0.5f, 1e-4f);
  EXPECT_EQ(fields["playing"]["Work"]["weight"], 1.0f);

  // Setting the time poses there at the next evaluation; so does Sample at once.
  animation_->State("Work")->SetNormalizedTime(0.25f);
  animation_->Sample();
  EXPECT_NEAR(bolt_->localPosition.z, -0.5f, 1e-4f);
}

TEST_F(AnimationTest, WrapModesDecideWhatFollowsTheEnd) {
  struct Case {
    WrapMode wrap;
    int ends;  // in 3.05 s of a 1 s clip
    bool playing_after;
    float normalized_after;
    float bolt_z_after;
  };
  for (const Case& c : {Case{WrapMode::Once, 1, false, 1.0f, 0.0f}, Case{WrapMode::Loop, 3, true, 3.05f, -0.1f},
                        Case{WrapMode::ClampForever, 1, true, 3.05f, 0.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.wrap));
    ends_.clear();
    counter_->received.clear();
    animation_->Stop();
    animation_->State("Work")->wrapMode = c.wrap;
    bolt_->localPosition = {0, 0, 5};
    ASSERT_TRUE(animation_->Play("Work"));
    Tenths(30);
    Frame(0.05);
    EXPECT_EQ(ends_, std::vector<std::string>(c.ends, "Work"));
    EXPECT_EQ(counter_->received, std::vector<std::string>(c.ends, "OnWorked"));
    EXPECT_EQ(animation_->IsPlaying("Work"), c.playing_after);
    EXPECT_NEAR(animation_->State("Work")->normalizedTime(), c.normalized_after, 1e-3f);
    EXPECT_NEAR(bolt_->localPosition.z, c.bolt_z_after, 1e-3f);
  }
  // A finished Once clip plays again from its start.
  animation_->State("Work")->wrapMode = WrapMode::Once;
  animation_->Stop();
  animation_->Play("Work");
  Tenths(11);
  ends_.clear();
  ASSERT_TRUE(animation_->Play("Work"));
  Tenths(2);
  EXPECT_NEAR(animation_->State("Work")->normalizedTime(), 0.2f, 1e-4f);
}

TEST_F(AnimationTest, EndCallbacksMayPlayOnOrDestroyThePlayer) {
  animation_->OnClipEnd.Add([this](std::string clip) {
    if (clip == "Work") animation_->CrossFade("Idle", 0.2f);
  });
  animation_->Play("Work");
  Tenths(11);
  EXPECT_TRUE(animation_->IsPlaying("Idle"));
  EXPECT_FALSE(animation_->IsPlaying("Work"));
  EXPECT_EQ(ends_, std::vector<std::string>{"Work"});

  // Destroyed by an end callback in the middle of its own evaluation.
  animation_->OnClipEnd.Add([this](std::string) { DestroyImmediate(&animation_->gameObject()); });
  Ref<Animation> player(animation_);
  animation_->Play("Spin");
  animation_->State("Spin")->SetTime(1.9f);
  Frame(0.2);
  EXPECT_FALSE(player);
  EXPECT_EQ(ends_, (std::vector<std::string>{"Work", "Spin"}));
}

TEST_F(AnimationTest, CrossFadeBlendsWeightsOverTheFade) {
  animation_->Play("Idle");
  Tenths(3);
  animation_->CrossFade("Work", 0.5f);
  Tenths(2);
  AnimationState* idle = animation_->State("Idle");
  AnimationState* work = animation_->State("Work");
  EXPECT_NEAR(work->weight(), 0.4f, 1e-4f);
  EXPECT_NEAR(idle->weight(), 0.6f, 1e-4f);
  EXPECT_NEAR(work->normalizedTime(), 0.2f, 1e-4f);  // started from its beginning
  // Idle holds the bolt at 0, Work has it at -0.4: blended by weight.
  EXPECT_NEAR(bolt_->localPosition.z, -0.4f * 0.4f, 1e-4f);
  EXPECT_TRUE(animation_->IsPlaying("Idle"));

  Tenths(3);
  EXPECT_FALSE(animation_->IsPlaying("Idle"));  // stopped once faded out
  EXPECT_EQ(idle->weight(), 0.0f);
  EXPECT_EQ(work->weight(), 1.0f);
  EXPECT_NEAR(bolt_->localPosition.z, -1.0f, 1e-4f);

  // Fading into a clip that is playing keeps its time; a fade of 0 is a Play.
  animation_->CrossFade("Work", 0.2f);
  Tenths(1);
  EXPECT_NEAR(work->normalizedTime(), 0.6f, 1e-4f);
  animation_->CrossFade("Spin", 0);
  EXPECT_FALSE(animation_->IsPlaying("Work"));
  EXPECT_EQ(animation_->State("Spin")->weight(), 1.0f);
}

TEST_F(AnimationTest, StopRewindsAndQueuedClipsFollow) {
  animation_->Play("Work");
  Tenths(4);
  animation_->Stop();
  EXPECT_FALSE(animation_->isPlaying());
  EXPECT_EQ(animation_->State("Work")->normalizedTime(), 0.0f);
  Vector3 held = bolt_->localPosition;
  Tenths(3);
  EXPECT_EQ(bolt_->localPosition, held);  // nothing poses a stopped player

  animation_->SetClip("Spin");
  ASSERT_TRUE(animation_->Play());
  EXPECT_TRUE(animation_->IsPlaying("Spin"));
  animation_->Play("Work");
  animation_->PlayQueued("Idle");
  Tenths(5);
  EXPECT_FALSE(animation_->IsPlaying("Idle"));
  Tenths(6);
  EXPECT_TRUE(animation_->IsPlaying("Idle"));
  EXPECT_FALSE(animation_->IsPlaying("Work"));
}

TEST_F(AnimationTest, UnscaledTimeKeepsPlayingWhileTheGameIsPaused) {
  animation_->Play("Spin");
  Time::SetTimeScale(0);
  Tenths(5);
  EXPECT_EQ(animation_->State("Spin")->normalizedTime(), 0.0f);
  animation_->updateMode = Animation::UpdateMode::UnscaledTime;
  Tenths(5);
  EXPECT_NEAR(animation_->State("Spin")->normalizedTime(), 0.25f, 1e-4f);
  EXPECT_NEAR(bolt_->localScale.x, 1.5f, 1e-4f);
  // The clip's own speed scales its clock.
  animation_->State("Spin")->speed = 2;
  Tenths(5);
  EXPECT_NEAR(animation_->State("Spin")->normalizedTime(), 0.75f, 1e-4f);
}

TEST_F(AnimationTest, BadClipsAndNamesAreRefusedWithALogLine) {
  animation_->AddClip(AnimationClip{"", 1, WrapMode::Once, {}, {}});
  animation_->AddClip(AnimationClip{"Zero", 0, WrapMode::Once, {}, {}});
  AnimationClip backwards{"Backwards", 1, WrapMode::Once, {}, {}};
  backwards.Curves("Bolt").position = {{0.5f, {}}, {0.1f, {}}};
  animation_->AddClip(backwards);
  EXPECT_EQ(animation_->GetClipCount(), 3);
  EXPECT_EQ(CountLogs(LogLevel::Error, "refused"), 3);

  EXPECT_FALSE(animation_->Play("Reload"));
  EXPECT_EQ(CountLogs(LogLevel::Warning, "Play: no clip 'Reload'"), 1);
  EXPECT_EQ(animation_->State("Reload"), nullptr);

  // A clip that names a part the rifle lacks poses the parts it has.
  AnimationClip stray{"Stray", 1, WrapMode::Once, {}, {}};
  stray.Curves("Scope").position = {{0, {1, 1, 1}}};
  stray.Curves("Bolt").position = {{0, {0, 2, 0}}};
  animation_->AddClip(stray);
  animation_->Play("Stray");
  Tenths(2);
  EXPECT_EQ(bolt_->localPosition, (Vector3{0, 2, 0}));
  EXPECT_EQ(CountLogs(LogLevel::Warning, "animates 'Scope'"), 1);
}

}  // namespace
}  // namespace engine::test
