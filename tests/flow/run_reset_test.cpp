/*
 * Checks that ResetRun puts process-wide state back, so that nothing leaks from one run into the
 * next. The first test dirties singletons, static settings, the cursor lock and static events,
 * resets, then looks at each of them; the second shows who holds the sound controller's instance
 * slot before and after a reset. GameManager::Instance() creates the manager on demand, so its
 * absence has to be asked with HasInstance(), while the other singletons simply give null.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/player_prefs.h"
#include "engine/core/resources.h"
#include "engine/input/cursor.h"
#include "flow/fade_system.h"
#include "flow/game_manager.h"
#include "foundation/qnt_settings.h"
#include "foundation/shared_utils.h"
#include "hunting/mouse_lock.h"
#include "hunting/the_game_manager.h"
#include "mediation/bk_settings.h"
#include "mediation/brokett.h"
#include "services/save/save_data.h"
#include "services/settings/qnt_game_settings.h"
#include "services/sound/qnt_sfx_controller.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

class RunResetTest : public test_support::GameFixture {};

// Everything a run leaves behind, then the one reset the fixtures and the runner use.
TEST_F(RunResetTest, WorldResetStartsTheNextRunFresh) {
  GameManager::Instance().CurrentLevel = 7;
  GameManager::Instance().InitializeGame();
  ASSERT_NE(SaveData::Instance(), nullptr);
  ASSERT_NE(FadeSystem::Instance(), nullptr);
  ASSERT_NE(Brokett::Instance(), nullptr);
  QNTSettings::SetTotalPlayers(99);
  // Flipping first and then taking the opposite recovers the starting value without naming it: a
  // default of false is set to true, and default_logs becomes false again.
  BKSettings::SetLogs(!BKSettings::GetLogs());
  bool default_logs = !BKSettings::GetLogs();
  SharedUtils::ProjectID = 4242;
  MouseLock::SetMouseLocked(true);
  auto* sound = engine::GameObject::Create("Sound")->AddComponent<QNT_SFXController>();
  ASSERT_EQ(QNT_SFXController::Instance(), sound);
  auto* director = engine::GameObject::Create("Director")->AddComponent<TheGameManager>();
  ASSERT_EQ(TheGameManager::Instance(), director);
  int closed = 0;
  // Both listeners hold a reference to the local counter, so one that survived the reset would
  // outlive what it refers to.
  QNT_GameSettings::OnGameSettingsClosed.Add([&] { ++closed; });
  Brokett::OnRewardedVideoCompleted.Add([&] { ++closed; });

  ResetRun();

  EXPECT_FALSE(GameManager::HasInstance());
  EXPECT_EQ(SaveData::Instance(), nullptr);
  EXPECT_EQ(FadeSystem::Instance(), nullptr);
  EXPECT_EQ(Brokett::Instance(), nullptr);
  EXPECT_EQ(QNT_SFXController::Instance(), nullptr);
  EXPECT_EQ(TheGameManager::Instance(), nullptr);
  EXPECT_NE(QNTSettings::GetTotalPlayers(), 99);
  EXPECT_EQ(BKSettings::GetLogs(), default_logs);
  EXPECT_EQ(SharedUtils::ProjectID, -1);
  EXPECT_TRUE(engine::Cursor::visible());
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
  EXPECT_FALSE(QNT_GameSettings::OnGameSettingsClosed.HasListeners());
  EXPECT_FALSE(Brokett::OnRewardedVideoCompleted.HasListeners());
  // This call builds a new manager, so it has to follow the HasInstance check; level 1 instead of
  // 7 shows that nothing was carried over.
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
  EXPECT_EQ(closed, 0);
}

// A second sound controller in a later scene is the copy: the first stays the instance.
TEST_F(RunResetTest, ThePersistentInstanceIsTheFirstAndACopyDestroysItself) {
  auto* first = engine::GameObject::Create("Sound")->AddComponent<QNT_SFXController>();
  auto* copy_object = engine::GameObject::Create("Sound copy");
  copy_object->AddComponent<QNT_SFXController>();
  EXPECT_EQ(QNT_SFXController::Instance(), first);
  // No frame has run since AddComponent, so the copy must give up its object while it is being
  // added.
  EXPECT_FALSE(copy_object->IsAlive());
  ResetRun();
  // Would fail if the slot still held the first controller, because the newcomer would then count
  // as a copy.
  auto* next = engine::GameObject::Create("Sound")->AddComponent<QNT_SFXController>();
  EXPECT_EQ(QNT_SFXController::Instance(), next);
}

}  // namespace
}  // namespace hunt
