// The rewarded video behind the hunter's hint button.

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "flow/game_controller_scene.h"
#include "hunting/hunt_director.h"
#include "mediation/brokett.h"

namespace hunt::test_scene {
namespace {

class GameControllerVideoTest : public GameControllerTest {
 protected:
  QNT_GameController* BuildWithDirector() {
    return Build([this](QNT_GameController&) {
      director = engine::GameObject::Create("HuntDirector")->AddComponent<HuntDirector>();
    });
  }
  HuntDirector* director = nullptr;
};

TEST_F(GameControllerVideoTest, EachRequestIsPaidByTheNextCompletedVideo) {
  auto* controller = BuildWithDirector();
  controller->WatchRewardedVideo();
  controller->WatchRewardedVideo();
  EXPECT_EQ(director->RewardsGranted, 0);  // nothing until a video completes
  Brokett::OnRewardedVideoCompleted.Invoke();
  EXPECT_EQ(director->RewardsGranted, 2);
  Brokett::OnRewardedVideoCompleted.Invoke();
  EXPECT_EQ(director->RewardsGranted, 2);
}

TEST_F(GameControllerVideoTest, EditorBuildGrantsAtOnceWithoutWaitingForAVideo) {
  engine::Application::SetEditor(true);
  auto* controller = BuildWithDirector();
  controller->WatchRewardedVideo();
  EXPECT_EQ(director->RewardsGranted, 1);
  Brokett::OnRewardedVideoCompleted.Invoke();
  EXPECT_EQ(director->RewardsGranted, 1);
}

TEST_F(GameControllerVideoTest, HintButtonIsDisabledWhileNoVideoIsAvailable) {
  auto* controller = Build();
  ASSERT_TRUE(widgets.rewardVideo->enabled());
  controller->CheckForRewardVideo();  // the mediation is not initialised: no video
  EXPECT_FALSE(widgets.rewardVideo->enabled());
}

}  // namespace
}  // namespace hunt::test_scene
