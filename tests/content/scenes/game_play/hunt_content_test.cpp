// The shipped hunt: the practice range pays out and unlocks the next level when its last target
// falls to real damage, and a bird-hunting day hands out tasks until its timer runs out.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "content/scenes/game_play/fixture.h"
#include "engine/animation/animator.h"
#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "hunting/animals/animals.h"
#include "hunting/damage/damage_manager.h"
#include "hunting/gun/gun.h"
#include "hunting/input/fps_input_controller.h"
#include "hunting/pickups/the_player.h"
#include "hunting/pickups/timer.h"
#include "hunting/the_game_manager.h"
#include "packages/bird_flock/flock.h"
#include "packages/nav_indicator/nav_indicator.h"
#include "packages/touch_controls/touch_controls.h"
#include "packages/weapon_kit/bullet.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"

namespace hunt {
namespace {

class HuntContentTest : public GamePlayFixture {
 protected:
  // The level with the controller's own time rewards off, so the coins are the director's.
  void Play(int level) {
    controller = Open(level);
    ASSERT_NE(controller, nullptr);
    controller->Levels[static_cast<size_t>(level - 1)].EnableRewards = false;
    director = TheGameManager::Instance();
    ASSERT_NE(director, nullptr);
    ASSERT_EQ(Press("Canvas/LevelBrief/HideLevelBrief"), engine::ClickResult::Ok);
    Frame();
  }
  static std::string Label(std::string_view path) { return At(path)->GetComponent<engine::Text>()->text; }

  // The first bird of the day's task, shot where it flies (moved to `above` first, when given),
  // left to fall and settle.
  engine::GameObject& DropBird(std::optional<engine::Vector3> above = std::nullopt) {
    engine::GameObject& bird = director->CurrentTask->transform().GetChild(0)->gameObject();
    if (above) bird.transform().SetPosition(*above);
    EXPECT_TRUE(bird.GetComponent<DamageManager>()->ApplyDamage(1000, {0, 0, 1}, &bird, 40));
    RunFor(6);
    return bird;
  }
  float Floor(engine::Vector3 at) const {
    return At("Level2/Terrain")->GetComponent<engine::TerrainCollider>()->SampleHeight(at);
  }

  QNT_GameController* controller = nullptr;
  TheGameManager* director = nullptr;
};

TEST_F(HuntContentTest, TheLastPracticeTargetPaysAThousandAndUnlocksTheNextLevel) {
  Play(1);
  SaveData& save = *SaveData::Instance();
  int coins = save.Coins, level = save.Level;
  auto* targets = At("Level1/Level1Targets");
  ASSERT_NE(targets, nullptr);
  int count = targets->transform().childCount();
  ASSERT_GE(count, 2);
  EXPECT_EQ(Label("Canvas/HUD/HuntCounter"), "0/" + std::to_string(count));
  std::vector<engine::Ref<engine::GameObject>> standing;
  for (int i = 0; i < count; ++i) standing.emplace_back(&targets->transform().GetChild(i)->gameObject());
  for (int i = 0; i < count; ++i) {
    engine::GameObject* target = standing[static_cast<size_t>(i)].Get();
    ASSERT_NE(target, nullptr);
    auto* damage = target->GetComponent<DamageManager>();
    ASSERT_NE(damage, nullptr);
    EXPECT_TRUE(damage->ApplyDamage(1000, {0, 0, 20}, target, 10));
    Frame();  // the kill dispatch runs in the frame after the hit
    EXPECT_EQ(Label("Canvas/HUD/HuntCounter"), std::to_string(i + 1) + "/" + std::to_string(count));
    if (i + 1 < count) {
      EXPECT_EQ(save.Coins, coins);
    }
  }
  EXPECT_EQ(save.Coins, coins + 1000);
  EXPECT_EQ(save.Level, level + 1);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
}

TEST_F(HuntContentTest, ABirdHuntingDayEndsWithItsTimerAndPaysPerTask) {
  engine::Resources::SetOverride("Content/GamePlay/Hunt", {{"DaySeconds", 3}});
  Play(2);
  SaveData& save = *SaveData::Instance();
  int coins = save.Coins;
  // The day's first task is out as the level starts, announced by species.
  ASSERT_TRUE(director->CurrentTask);
  EXPECT_EQ(Label("Canvas/HUD/ObjectivePanel/ObjectiveText").rfind("Kill & Retrieve ", 0), 0u);
  EXPECT_TRUE(Shown("Canvas/HUD/DayTimerText"));
  auto retrieve_task = [&] {
    auto* flock = director->CurrentTask->GetComponent<bird_flock::Flock>();
    ASSERT_NE(flock, nullptr);
    for (int i = 0; i < flock->birdCount; ++i) director->UpdateCountsAndLevels();
    Frame();
  };
  retrieve_task();
  ASSERT_TRUE(director->CurrentTask);  // the next task, the day still running
  EXPECT_EQ(director->TaskCompleted, 1);
  EXPECT_EQ(save.Coins, coins);

  RunFor(3.5);
  EXPECT_TRUE(director->HasDayEnded);
  EXPECT_EQ(Label("Canvas/HUD/DayTimerText"), "00:00");
  retrieve_task();  // the task in progress is the day's last
  EXPECT_FALSE(director->CurrentTask);
  EXPECT_EQ(save.Coins, coins + 200);
  RunFor(5.5);
  EXPECT_EQ(Label("Canvas/HUD/Achievement"), " You Completed 2 task(s) & Earned 200 cash");
}

TEST_F(HuntContentTest, AShotBirdFallsToTheGroundMarkedAndStopsFlying) {
  Play(2);
  ASSERT_TRUE(director->CurrentTask);
  RunFor(0.5);
  engine::GameObject& bird = director->CurrentTask->transform().GetChild(0)->gameObject();
  engine::Transform& body = *bird.transform().Find("Body");
  float flying = body.position().y;
  auto* damage = bird.GetComponent<DamageManager>();
  ASSERT_NE(damage, nullptr);
  EXPECT_TRUE(damage->ApplyDamage(1000, {0, 0, 30}, &bird, 40));
  RunFor(6);
  EXPECT_FALSE(bird.GetComponent<bird_flock::FlockFlight>()->enabled());
  EXPECT_TRUE(body.gameObject().GetComponent<nav_indicator::NavIndicator>()->indicatorOn());
  auto* ground = At("Level2/Terrain")->GetComponent<engine::TerrainCollider>();
  float floor = ground->SampleHeight(body.position());
  EXPECT_LT(body.position().y, flying - 3);
  EXPECT_NEAR(body.position().y, floor, 1.5f);
}

// A deer is shot like anything else: the rifle's round strikes its body, and its death costs the
// penalty once however many rounds follow.
TEST_F(HuntContentTest, ADeerShotDeadChargesThePenaltyOnce) {
  Play(2);
  SaveData& save = *SaveData::Instance();
  save.Coins = 1000;
  engine::Ref<engine::GameObject> deer(At("Level2/Deer1"));
  ASSERT_TRUE(deer);
  auto* animal = deer->GetComponent<Animals>();
  auto fire = [&] {
    engine::Vector3 aim = deer->transform().position() + engine::Vector3{0, 0.9f, 0};
    auto* round = engine::Resources::Instantiate("Hunting/Bullet");
    ASSERT_NE(round, nullptr);
    round->transform().SetPosition(aim + engine::Vector3{12, 0.5f, 0});
    round->GetComponent<weapon_kit::Bullet>()->SetForward(aim - round->transform().position());
  };
  fire();
  fire();
  RunFor(0.3);
  auto* damage = deer->GetComponent<DamageManager>();
  ASSERT_NE(damage, nullptr);
  EXPECT_TRUE(damage->isDead);
  EXPECT_TRUE(animal->Anim->GetBool("Dead"));
  EXPECT_EQ(save.Coins, 750);
  EXPECT_EQ(director->MessageText->text, "Penalized for killing endagered animals");
  RunFor(6);
  EXPECT_FALSE(deer);
  EXPECT_EQ(save.Coins, 750);
}

TEST_F(HuntContentTest, TheHunterPicksUpAFallenBirdWhereItLies) {
  Play(2);
  ASSERT_TRUE(director->CurrentTask);
  RunFor(0.5);
  engine::GameObject& bird = director->CurrentTask->transform().GetChild(0)->gameObject();
  engine::Ref<engine::GameObject> retrieved(&bird);
  ASSERT_TRUE(bird.GetComponent<DamageManager>()->ApplyDamage(1000, {0, 0, 30}, &bird, 40));
  RunFor(5);
  auto* hunter = engine::FindObjectOfType<ThePlayer>();
  ASSERT_NE(hunter, nullptr);
  auto* pick =
      engine::FindObjectOfType<FPSInputController>()->PickButtonGO->GetComponent<touch_controls::TouchControl>();
  ASSERT_NE(pick, nullptr);
  EXPECT_FALSE(hunter->ColliderInRange);
  // The hunter walks up to where it fell.
  hunter->transform().SetPosition(bird.transform().Find("Body")->position() + engine::Vector3{0.5f, 0, 0});
  RunFor(0.2);
  ASSERT_TRUE(hunter->ColliderInRange);
  EXPECT_TRUE(pick->enabled());
  hunter->PickUp();
  EXPECT_EQ(director->MessageText->text, "Bird Retrieved!");
  EXPECT_EQ(Label("Canvas/HUD/HuntCounter"), "1/" + std::to_string(director->CurrentTask->transform().childCount()));
  EXPECT_FALSE(retrieved->activeSelf());
  EXPECT_FALSE(pick->enabled());
}

// The hunter walking over a fallen bird neither stands on its little rolling body nor gets flung
// by it: he walks on the ground through it, and the body stays where it lay.
TEST_F(HuntContentTest, TheHunterWalksThroughAFallenBirdsBody) {
  Play(2);
  ASSERT_TRUE(director->CurrentTask);
  RunFor(0.5);
  engine::Transform& body = *DropBird().transform().Find("Body");
  engine::Vector3 lying = body.position();
  auto* hunter = engine::FindObjectOfType<ThePlayer>();
  auto* feet = hunter->GetComponent<engine::CharacterController>();
  ASSERT_NE(feet, nullptr);
  // Dropped on top of the body: he lands on the ground, not on it.
  hunter->transform().SetPosition(lying + engine::Vector3{0, 1.2f, 0});
  RunFor(0.5);
  EXPECT_NEAR(hunter->transform().position().y, Floor(hunter->transform().position()), 0.3f);
  // Then walked across it.
  float fastest = 0;
  for (int i = 0; i < 60; ++i) {
    feet->Move({0.03f, 0, 0});
    Frame();
    fastest = std::max(fastest, feet->velocity().Magnitude());
  }
  EXPECT_LT(fastest, 20);
  EXPECT_LT(engine::Vector3::Distance(body.position(), lying), 0.2f);
}

// A bird shot over a rock does not come to rest on its top out of reach: it drops to the ground,
// and the hunter at the rock's side can pick it up.
TEST_F(HuntContentTest, ABirdShotOverARockFallsWithinTheHuntersReach) {
  Play(2);
  ASSERT_TRUE(director->CurrentTask);
  RunFor(0.5);
  engine::GameObject* rock = At("Level2/Rock1");
  ASSERT_NE(rock, nullptr);
  float radius = rock->GetComponent<engine::SphereCollider>()->radius;
  engine::Vector3 top = rock->transform().position() + engine::Vector3{0, radius, 0};
  engine::GameObject& bird = DropBird(top + engine::Vector3{0, 2, 0});
  engine::Vector3 lying = bird.transform().Find("Body")->position();
  EXPECT_LT(lying.y, top.y - 0.5f);
  EXPECT_NEAR(lying.y, Floor(lying), 1.0f);

  auto* hunter = engine::FindObjectOfType<ThePlayer>();
  engine::Vector3 side = rock->transform().position() + engine::Vector3{radius + 0.6f, 0, 0};
  side.y = Floor(side) + 0.05f;
  hunter->transform().SetPosition(side);
  RunFor(0.3);
  ASSERT_TRUE(hunter->ColliderInRange);
  engine::Ref<engine::GameObject> retrieved(&bird);
  hunter->PickUp();
  EXPECT_FALSE(retrieved->activeSelf());
}

TEST_F(HuntContentTest, OnlyTheBirdHuntAsksForARewardedVideoEveryTwentySeconds) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    ResetRun();
    content::RegisterContent();
    Play(level);
    // No video can be had here, so a check switches the hint button off.
    auto* hint = At("Canvas/HUD/RewardVideoButton")->GetComponentInChildren<engine::Button>(true);
    ASSERT_NE(hint, nullptr);
    hint->SetEnabled(true);
    RunFor(18.5);
    EXPECT_TRUE(hint->enabled());
    RunFor(2);
    EXPECT_EQ(hint->enabled(), level != 2);
  }
}

TEST_F(HuntContentTest, AWatchedVideoMarksABirdOfTheTask) {
  engine::Application::SetEditor(true);  // the development build pays a video at once
  Play(2);
  ASSERT_TRUE(director->CurrentTask);
  RunFor(0.2);
  auto markers = director->CurrentTask->GetComponentsInChildren<nav_indicator::NavIndicator>();
  ASSERT_FALSE(markers.empty());
  auto marked = [&] {
    int count = 0;
    for (auto* marker : markers) count += marker->indicatorOn();
    return count;
  };
  EXPECT_EQ(marked(), 0);
  controller->WatchRewardedVideo();
  EXPECT_EQ(marked(), 1);
  EXPECT_TRUE(markers[0]->indicatorOn());
  controller->WatchRewardedVideo();
  EXPECT_EQ(marked(), 2);
}

// A held hint button asks once: each frame's request would pay another hint for the one video.
TEST_F(HuntContentTest, HoldingTheHintButtonAsksForOneVideo) {
  engine::Application::SetEditor(true);  // the development build pays a video at once
  Play(2);
  ASSERT_TRUE(director->CurrentTask);
  auto markers = director->CurrentTask->GetComponentsInChildren<nav_indicator::NavIndicator>();
  ASSERT_GE(markers.size(), 3u);
  auto marked = [&] {
    int count = 0;
    for (auto* marker : markers) count += marker->indicatorOn();
    return count;
  };
  auto touch = [&](engine::InputEventKind kind, int frames) {
    for (int i = 0; i < frames; ++i) {
      engine::Input::BeginFrame();
      if (i == 0) engine::Input::Feed({kind, "Hint", 0, {}, {}});
      engine::Input::DispatchPending();
      Frame();
    }
  };
  touch(engine::InputEventKind::VirtualButtonDown, 30);
  EXPECT_EQ(marked(), 1);
  touch(engine::InputEventKind::VirtualButtonUp, 2);
  touch(engine::InputEventKind::VirtualButtonDown, 5);
  EXPECT_EQ(marked(), 2);
}

// The pause screen's aiming settings: the stored sensitivity reaches every hunter's look
// touchpad at the start, and the slider and the auto-fire switch change and save the record.
TEST_F(HuntContentTest, ThePauseScreensAimSettingsDriveTheLookPadsAndTheSave) {
  auto stored = std::make_unique<SaveData>();
  stored->Sensitivity = 2.5f;
  stored->AutoFire = false;
  SaveData::SetInstance(std::move(stored));
  Play(2);
  ASSERT_EQ(SaveData::Instance()->Sensitivity, 2.5f);  // the scene kept the record it found
  auto pads = [] {
    std::vector<touch_controls::TouchControl*> found;
    for (auto* control : engine::FindObjectsOfType<touch_controls::TouchControl>(true)) {
      if (control->gameObject().name == "Look Touchpad") found.push_back(control);
    }
    return found;
  };
  ASSERT_GE(pads().size(), 2u);  // every hunter has one; only the active one's is read
  for (auto* pad : pads()) EXPECT_FLOAT_EQ(pad->sensitivity(), 2.5f) << PathOf(pad);
  EXPECT_EQ(PathOf(director->LookPad.Get()), PathOf(pads()[0]));
  RunFor(0.6);

  ASSERT_EQ(Press("Canvas/HUD/PauseGame"), engine::ClickResult::Ok);
  Frame();
  auto* slider = At("Canvas/PauseScreen/SettingsSlider")->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  auto* knob = At("Canvas/PauseScreen/ToggleAutoFire/autoFireKnob");
  EXPECT_FLOAT_EQ(knob->transform().localPosition.x, -26);

  slider->SetValue(1.5f);
  for (auto* pad : pads()) EXPECT_FLOAT_EQ(pad->sensitivity(), 1.5f) << PathOf(pad);
  ASSERT_EQ(Press("Canvas/PauseScreen/ToggleAutoFire"), engine::ClickResult::Ok);
  EXPECT_TRUE(SaveData::Instance()->AutoFire);
  // Both were saved: the file read back holds them.
  SaveData::ResetInstance();
  QNT_SaveSystem::LoadProgress();
  ASSERT_NE(SaveData::Instance(), nullptr);
  EXPECT_FLOAT_EQ(SaveData::Instance()->Sensitivity, 1.5f);
  EXPECT_TRUE(SaveData::Instance()->AutoFire);
  // The knob slides over although the pause stopped game time.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_FLOAT_EQ(knob->transform().localPosition.x, 26);
}

// The pick-up button is off until the hunter stands at a fallen bird, so a tap elsewhere
// retrieves nothing (on the range it would fell a target).
TEST_F(HuntContentTest, ThePickUpButtonIsOffAwayFromAnyBird) {
  Play(1);
  std::string counter = Label("Canvas/HUD/HuntCounter");
  for (auto kind : {engine::InputEventKind::VirtualButtonDown, engine::InputEventKind::VirtualButtonUp}) {
    engine::Input::BeginFrame();
    engine::Input::Feed({kind, "Pick", 0, {}, {}});
    engine::Input::DispatchPending();
    Frame();
  }
  EXPECT_EQ(Label("Canvas/HUD/HuntCounter"), counter);
  EXPECT_EQ(director->MessageText->text, "");
}

// The scope button raises the rifle's scope: the overlay covers the view until it comes down.
TEST_F(HuntContentTest, TheScopeOverlayShowsWhileTheRifleIsZoomed) {
  Play(2);
  auto* rifle = engine::FindObjectOfType<Gun>();
  ASSERT_NE(rifle, nullptr);
  EXPECT_NE(rifle->SoundGunFire, nullptr);
  EXPECT_TRUE(Shown("Canvas/HUD/Crosshair"));
  EXPECT_FALSE(Shown("Canvas/HUD/ScopeImage"));
  auto tap = [&](const char* name) {
    for (auto kind : {engine::InputEventKind::VirtualButtonDown, engine::InputEventKind::VirtualButtonUp}) {
      engine::Input::BeginFrame();
      engine::Input::Feed({kind, name, 0, {}, {}});
      engine::Input::DispatchPending();
      Frame();
    }
  };
  tap("Scope");
  EXPECT_TRUE(rifle->Zooming);
  EXPECT_TRUE(Shown("Canvas/HUD/ScopeImage"));
  tap("Scope");
  EXPECT_FALSE(rifle->Zooming);
  EXPECT_FALSE(Shown("Canvas/HUD/ScopeImage"));
}

TEST_F(HuntContentTest, TheInfoButtonFadesTheHowToCardInAndOut) {
  Play(2);
  auto* card = At("Canvas/HUD/InfoPanel")->GetComponent<engine::CanvasGroup>();
  EXPECT_EQ(card->alpha, 0);
  EXPECT_FALSE(card->blocksRaycasts);
  EXPECT_NE(At("Canvas/HUD/InfoPanel/InfoText")->GetComponent<engine::Text>()->text, "");
  ASSERT_EQ(Press("Canvas/HUD/ToggleButtons"), engine::ClickResult::Ok);
  EXPECT_TRUE(card->blocksRaycasts);
  RunFor(0.6);
  EXPECT_FLOAT_EQ(card->alpha, 1);
  ASSERT_EQ(Press("Canvas/HUD/ToggleButtons"), engine::ClickResult::Ok);
  RunFor(0.6);
  EXPECT_FLOAT_EQ(card->alpha, 0);
  EXPECT_FALSE(card->blocksRaycasts);
}

TEST_F(HuntContentTest, ObjectiveMarkersFaceTheHuntersView) {
  Play(2);
  ASSERT_FALSE(controller->Levels[1].Objectives.empty());
  engine::GameObject* marker = controller->Levels[1].Objectives[0].ObjectiveMarker.Get();
  ASSERT_NE(marker, nullptr);
  auto* view = engine::FindObjectOfType<engine::Camera>();
  ASSERT_NE(view, nullptr);
  engine::Vector3 to = view->transform().position() - marker->transform().position();
  engine::Vector3 forward = marker->transform().forward();
  EXPECT_GT(forward.x * to.x + forward.y * to.y + forward.z * to.z, 0.999f * to.Magnitude());
}

}  // namespace
}  // namespace hunt
