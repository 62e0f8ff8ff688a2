// The rewarded video behind the hunter's hint button.

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "flow/game_controller_scene.h"
#include "flow/trace_capture.h"
#include "mediation/brokett.h"

namespace hunt::test_scene {
namespace {

class GameControllerVideoTest : public GameControllerTest {};

TEST_F(GameControllerVideoTest, EachRequestWaitsForTheNextCompletedVideo) {
  auto* controller = Build();
  test_support::TraceCapture trace;
  controller->WatchRewardedVideo();
  controller->WatchRewardedVideo();
  EXPECT_EQ(trace.Count("ad ShowRewardedVideo"), 2);
  EXPECT_EQ(Brokett::OnRewardedVideoCompleted.Count(), 2u);  // one per request, until a video completes
  // A completed video pays every request still waiting, and each payment ends its own wait.
  Brokett::OnRewardedVideoCompleted.Invoke();
  EXPECT_FALSE(Brokett::OnRewardedVideoCompleted.HasListeners());
}

TEST_F(GameControllerVideoTest, EditorBuildGrantsAtOnceWithoutWaitingForAVideo) {
  engine::Application::SetEditor(true);
  auto* controller = Build();
  test_support::TraceCapture trace;
  controller->WatchRewardedVideo();
  EXPECT_FALSE(Brokett::OnRewardedVideoCompleted.HasListeners());
  EXPECT_EQ(trace.Count("ad ShowRewardedVideo"), 1);
}

TEST_F(GameControllerVideoTest, HintButtonFollowsTheAdsFacadesAnswer) {
  auto* controller = Build();
  test_support::TraceCapture trace;
  controller->CheckForRewardVideo();
  auto asked = trace.Events("ad");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["call"], "IsRewardVideoAvailable");
  ASSERT_TRUE(asked[0]["result"].is_boolean());
  EXPECT_EQ(widgets.rewardVideo->enabled(), asked[0]["result"].get<bool>());
}

}  // namespace
}  // namespace hunt::test_scene
