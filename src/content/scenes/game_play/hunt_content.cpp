#include "content/scenes/game_play/hunt_content.h"

#include <fmt/format.h>

#include "content/procedural/meshes/scenery_meshes.h"
#include "content/scenes/game_play/info_panel.h"
#include "content/scenes/game_play/scene_objects.h"
#include "content/scenes/world/hunt_layers.h"
#include "content/sound/world_sound.h"
#include "content/ui_factory.h"
#include "content/visuals/creature_models.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "flow/qnt_game_controller.h"
#include "hunting/animals/ragdoll_controller.h"
#include "hunting/damage/damage_manager.h"
#include "hunting/moving_platform.h"
#include "hunting/pickups/timer.h"
#include "hunting/the_game_manager.h"
#include "packages/bird_flock/flock.h"
#include "packages/nav_indicator/nav_indicator.h"
#include "packages/weapon_kit/body_part_hit.h"

namespace hunt::content {
namespace {

constexpr const char* kHuntAsset = "Content/GamePlay/Hunt";
constexpr int kBirdLevelIndex = 1;  // level 2
// Wide enough to reach a bird that fell beside (or through) the biggest rock from the rock's side.
constexpr float kPickUpRadius = 2.0f;
constexpr const char* kDefaultInfo =
    "Shoot the birds of each task, then walk to where they fell and pick them up. "
    "Leave the deer alone: a protected animal costs 250 coins.";

struct BirdRecipe {
  int hitPoints = 10;
};

// The falling body (live birds are hit on the root's capsule): a bird shot from a flock's height
// lands at up to 0.4 m a physics step, and a smaller ball would pass through the terrain.
constexpr float kFallenBodyRadius = 0.5f;
constexpr float kFallenBodyLinearDamping = 0.2f;

// A flock bird: its hit capsule and damage on the root, the falling body with the marker in
// "Body", the pick-up trigger in "Body/PickUp" (two levels below the root, so a pick-up removes
// the whole bird). The body's layer keeps it out of the hunter's way and off trees and rocks.
engine::GameObject* BuildBird(const BirdRecipe& recipe, engine::Transform* parent) {
  auto* bird = engine::GameObject::Create("Bird", parent);
  bird->tag = "Bird";
  auto* hit = bird->AddComponent<engine::CapsuleCollider>();
  hit->radius = 0.35f;
  hit->height = 0.9f;
  bird->AddComponent<weapon_kit::BodyPartHit>();
  bird->AddComponent<DamageManager>()->hp = recipe.hitPoints;
  bird->AddComponent<bird_flock::FlockFlight>();

  auto* body = engine::GameObject::Create("Body", &bird->transform());
  body->tag = "Bird";
  body->layer = kFallenBodyLayer;
  body->AddComponent<engine::SphereCollider>()->radius = kFallenBodyRadius;
  body->AddComponent<weapon_kit::BodyPartHit>();
  // A dead bird does not roll: it slides to a stop where it lands, even on a slope.
  body->AddComponent<engine::Rigidbody>()->SetDamping(kFallenBodyLinearDamping, 1);
  body->AddComponent<nav_indicator::NavIndicator>();
  body->AddComponent<engine::Animation>()->AddClip(BirdFlyClip());

  auto* zone = engine::GameObject::Create("PickUp", &body->transform());
  zone->tag = "Bird";
  auto* trigger = zone->AddComponent<engine::SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = kPickUpRadius;

  auto* ragdoll = bird->AddComponent<RagdollController>();
  ragdoll->m_Collider = hit;
  // The flock's tag names the kind of bird it is.
  AttachBirdModel(*bird, *body, parent ? std::string_view(parent->gameObject().tag) : std::string_view(),
                  kFallenBodyRadius);
  AttachBirdSounds(*bird);
  return bird;
}

std::vector<std::string> RegisterTasks(const ContentReader& data) {
  BirdRecipe bird;
  data.Child("Bird").ReadInRange("HitPoints", bird.hitPoints, 1, 1000);
  if (!engine::Resources::HasTemplate(kBirdTemplate)) {
    engine::Resources::RegisterTemplate(kBirdTemplate,
                                        [bird](engine::Transform* parent) { return BuildBird(bird, parent); });
  }
  std::vector<std::string> paths;
  data.ForEach("Tasks", [&](const ContentReader& task, int index) {
    std::string tag;
    if (!task.Read("Tag", tag) || tag.empty()) {
      engine::Debug::LogError(fmt::format("{}: a task needs a \"Tag\"; skipped", task.context()));
      return;
    }
    int birds = 5;
    float radius = 6, height = 12, speed = 5;
    task.ReadInRange("Birds", birds, 1, 50);
    task.ReadInRange("Radius", radius, 1.0f, 100.0f);
    task.ReadInRange("Height", height, 1.0f, 200.0f);
    task.ReadInRange("Speed", speed, 0.0f, 50.0f);
    std::string path = fmt::format("Content/GamePlay/Tasks/{}", index + 1);
    engine::Resources::RegisterTemplate(path, [=](engine::Transform* parent) {
      auto* root = engine::GameObject::Create(tag, parent);
      root->tag = tag;
      auto* flock = root->AddComponent<bird_flock::Flock>();
      flock->birdCount = birds;
      flock->birdTemplate = kBirdTemplate;
      flock->radius = radius;
      flock->height = height;
      flock->speed = speed;
      return root;
    });
    paths.push_back(std::move(path));
  });
  if (paths.size() < 4) {
    engine::Debug::LogError(fmt::format("{}: {} task templates; the director draws its first task from four",
                                        data.context(), paths.size()));
  }
  return paths;
}

// The practice targets: plates that take damage, hang still until the first hit lets physics
// move them, and (where the data says) slide to and fro. Each shows its rings on its -z face,
// towards the range's hunter, on two posts reaching down to the ground.
void EquipTargets(const ContentReader& data, engine::GameObject& targets) {
  // The range stands its targets 1 m over the ground; the posts reach a little deeper.
  constexpr float kPostReach = 1.3f;
  int hit_points = 30;
  engine::Vector3 size{1.2f, 1.2f, 0.2f};
  data.ReadInRange("HitPoints", hit_points, 1, 1000);
  data.ReadVector3("Size", size);
  std::shared_ptr<const engine::Mesh> board = TargetBoardMesh(size);
  std::shared_ptr<const engine::Mesh> stand = TargetStandMesh(size, kPostReach);
  for (int i = 0; i < targets.transform().childCount(); ++i) {
    engine::GameObject& target = targets.transform().GetChild(i)->gameObject();
    target.tag = "Targets";
    AttachTargetSounds(target);
    target.AddComponent<engine::BoxCollider>()->size = size;
    target.AddComponent<engine::MeshRenderer>()->mesh = board;
    engine::GameObject::Create("Stand", &target.transform())->AddComponent<engine::MeshRenderer>()->mesh = stand;
    target.AddComponent<weapon_kit::BodyPartHit>()->SetPart(weapon_kit::BodyPart::Box);
    auto* body = target.AddComponent<engine::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    target.AddComponent<DamageManager>()->hp = hit_points;
    auto moving = data.Child("Moving").OptionalChild(target.name);
    if (!moving) continue;
    auto* motion = target.AddComponent<MovingPlatform>();
    engine::Vector3 travel;
    moving->ReadVector3("Travel", travel);
    motion->PointA = target.transform().position();
    motion->PointB = motion->PointA + travel;
    moving->ReadInRange("Speed", motion->Speed, 0.0f, 50.0f);
    moving->ReadInRange("WaitTime", motion->WaitTime, 0.0f, 60.0f);
  }
}

engine::Text* HudLabel(const GamePlayHud& hud, const std::string& name, engine::Vector2 anchor, engine::Vector2 offset,
                       int size) {
  auto* rect = MakeRect(name, &hud.hud->transform(), anchor, {520, 60}, offset);
  auto* label = AddText(rect, "", size);
  label->raycastTarget = false;
  return label;
}

void WireInterface(TheGameManager& director, const GamePlayHud& hud) {
  if (!hud.hud) return;
  director.CoinsText = HudLabel(hud, "Coins", {1, 1}, {-300, -40}, 30);
  director.RetriveCountText = HudLabel(hud, "HuntCounter", {0.5f, 1}, {0, -150}, 34);
  director.AchievementTask = HudLabel(hud, "Achievement", {0.5f, 0.5f}, {0, 160}, 34);
  auto* message = MakeRect("Message", &hud.hud->transform(), {0.5f, 0.5f}, {700, 90}, {0, 60});
  director.Message = message->AddComponent<engine::CanvasGroup>();
  director.Message->alpha = 0;
  director.Message->blocksRaycasts = false;
  director.MessageText = AddText(MakeStretched("MessageText", &message->transform()), "", 40);
  director.MessageText->raycastTarget = false;
  if (engine::Text* objective = hud.ui.ObjectiveText.Get()) director.ObjPanel = &objective->gameObject();
}

// The bird-hunting day's countdown, under level 2 so it runs only there: its start hands out the
// first task and shows its label, its end ends the day.
void BuildDayTimer(const ContentReader& data, TheGameManager& director, const LevelContent& level,
                   const GamePlayHud& hud) {
  engine::GameObject* root = level.record.LevelObject.Get();
  if (!root || !hud.hud) return;
  float seconds = 240;
  data.ReadInRange("DaySeconds", seconds, 1.0f, 3600.0f);
  // Top right under the coins, clear of the objective panel at the top left.
  engine::Text* label = HudLabel(hud, "DayTimerText", {1, 1}, {-300, -100}, 34);
  label->gameObject().SetActive(false);
  auto* timer = engine::GameObject::Create("DayTimer", &root->transform())->AddComponent<Timer>();
  timer->timeValue = seconds;
  timer->timerText = label;
  engine::Ref<engine::GameObject> shown(&label->gameObject());
  timer->OnTimerStart.Add([shown] {
    if (engine::GameObject* object = shown.Get()) object->SetActive(true);
  });
  timer->OnTimerStart.Add(&director, &TheGameManager::AssignTask);
  timer->OnTimerEnd.Add(&director, &TheGameManager::DayEnded);
}

void BuildSurvivalFlocks(const ContentReader& data, const std::vector<std::string>& tasks, const LevelContent& level) {
  engine::GameObject* root = level.record.LevelObject.Get();
  if (!root) return;
  data.ForEach("SurvivalFlocks", [&](const ContentReader& entry, int) {
    int task = 0;
    if (!entry.ReadInRange("Task", task, 1, static_cast<int>(tasks.size()))) {
      engine::Debug::LogError(
          fmt::format("{}: a flock needs a \"Task\" from 1 to {}; skipped", entry.context(), tasks.size()));
      return;
    }
    engine::GameObject* flock =
        engine::Resources::Instantiate(tasks[static_cast<size_t>(task - 1)], &root->transform());
    if (flock) ApplyPlacement(entry, flock->transform());
  });
}

}  // namespace

TheGameManager* BuildHuntDirector(const std::vector<LevelContent>& levels, const LevelContent& survival,
                                  const GamePlayHud& hud, engine::Ref<QNT_GameController> controller) {
  auto asset = LoadContentAsset(kHuntAsset);
  ContentReader data(asset, kHuntAsset);
  auto* director = engine::GameObject::Create("TheGameManager")->AddComponent<TheGameManager>();
  director->QNT_GC = controller;
  for (const auto& level : levels) {
    director->Levels.push_back(level.record.LevelObject);
    if (level.ai_positions) director->LevelAI_Positions.push_back(level.ai_positions);
  }
  if (survival.ai_positions) director->LevelAI_Positions.push_back(survival.ai_positions);
  director->Tasks = RegisterTasks(data);
  data.ReadVector3("TaskPosition", director->TaskPosition);
  WireInterface(*director, hud);
  std::string info = kDefaultInfo;
  data.Read("Info", info);
  BuildInfoPanel(hud, info);

  if (!levels.empty() && levels[0].practice_targets) {
    director->Level1Targets = levels[0].practice_targets;
    EquipTargets(data.Child("Targets"), *levels[0].practice_targets);
  }
  if (levels.size() > kBirdLevelIndex) BuildDayTimer(data, *director, levels[kBirdLevelIndex], hud);
  BuildSurvivalFlocks(data, director->Tasks, survival);
  return director;
}

}  // namespace hunt::content
