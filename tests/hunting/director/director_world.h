#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/game_manager.h"
#include "hunting/damage/damage_manager.h"
#include "hunting/the_game_manager.h"
#include "packages/bird_flock/flock.h"
#include "packages/nav_indicator/nav_indicator.h"
#include "packages/tween/tweens.h"
#include "services/save/save_data.h"
#include "support/game_fixture.h"

namespace hunt::test_hunt {

// A hunting scene's director with its widgets, two level roots, practice targets and task
// templates: "Test/<Tag>Flock<n>" is a flock tagged <Tag> of n birds shaped as the game's are (a
// damage component on the root, the indicator in a child, the "Bird" pick-up trigger two levels
// below the root).
class DirectorWorld : public test_support::GameFixture {
 protected:
  static constexpr const char* kBirdTemplate = "Test/Bird";

  void SetUp() override {
    GameFixture::SetUp();
    tween::Tweens::Reset();
    SaveData::SetInstance(std::make_unique<SaveData>());
    GameManager::DropInstance();
    engine::Resources::RegisterTemplate(kBirdTemplate, [](engine::Transform* parent) {
      auto* bird = engine::GameObject::Create("Bird", parent);
      bird->AddComponent<DamageManager>();
      auto* body = engine::GameObject::Create("Body", &bird->transform());
      body->AddComponent<nav_indicator::NavIndicator>();
      auto* zone = engine::GameObject::Create("PickZone", &body->transform());
      zone->tag = "Bird";
      auto* trigger = zone->AddComponent<engine::SphereCollider>();
      trigger->isTrigger = true;
      trigger->radius = 1;
      return bird;
    });
    Frame();  // the first frame has no delta
  }
  void TearDown() override {
    tween::Tweens::Reset();
    GameManager::DropInstance();
    GameFixture::TearDown();
  }

  // A flock template tagged `tag` of `birds` birds; returns its path.
  static std::string FlockTemplate(const std::string& tag, int birds) {
    std::string path = "Test/" + tag + "Flock" + std::to_string(birds);
    engine::Resources::RegisterTemplate(path, [tag, birds](engine::Transform* parent) {
      auto* root = engine::GameObject::Create(tag + "Flock", parent);
      root->tag = tag;
      auto* flock = root->AddComponent<bird_flock::Flock>();
      flock->birdCount = birds;
      flock->birdTemplate = kBirdTemplate;
      return root;
    });
    return path;
  }

  static engine::Text* Label(const std::string& name, engine::Transform* parent) {
    auto* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    return object->AddComponent<engine::Text>();
  }

  // The director of level `level` with `targets` practice targets and the task templates `tasks`;
  // its Start runs in the next frame.
  void BuildDirector(int level, int targets, std::vector<std::string> tasks = {}) {
    GameManager::Instance().CurrentLevel = level;
    engine::World::Get().BeginBuild();
    director = engine::GameObject::Create("TheGameManager")->AddComponent<TheGameManager>();
    for (const char* name : {"Level1", "Level2"}) director->Levels.push_back(engine::GameObject::Create(name));
    auto* targets_root = engine::GameObject::Create("Level1Targets", &director->Levels[0]->transform());
    for (int i = 0; i < targets; ++i) {
      engine::GameObject::Create("Target" + std::to_string(i), &targets_root->transform())->tag = "Targets";
    }
    director->Level1Targets = targets_root;
    director->Tasks = std::move(tasks);
    director->TaskPosition = {5, 0, 7};
    auto* canvas = engine::GameObject::Create("Canvas");
    director->CoinsText = Label("CoinsText", &canvas->transform());
    director->RetriveCountText = Label("RetriveCountText", &canvas->transform());
    director->AchievementTask = Label("AchievementTask", &canvas->transform());
    objective = Label("ObjPanel", &canvas->transform());
    objective->text = "Find the birds";
    director->ObjPanel = &objective->gameObject();
    auto* message = engine::GameObject::Create("Message", &canvas->transform());
    director->Message = message->AddComponent<engine::CanvasGroup>();
    director->MessageText = Label("MessageText", &message->transform());
    engine::World::Get().EndBuild();
  }

  std::string Counter() const { return director->RetriveCountText->text; }
  std::string Objective() const { return objective->text; }
  int Coins() const { return SaveData::Instance()->Coins; }
  // How many times the objective was completed (the facade counts them down from 1).
  static int ObjectivesCompleted() { return 1 - GameManager::Instance().Objectives; }

  TheGameManager* director = nullptr;
  engine::Text* objective = nullptr;
};

}  // namespace hunt::test_hunt
