#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/pointer.h"
#include "flow/game_manager.h"
#include "flow/qnt_game_controller.h"
#include "support/game_fixture.h"

namespace hunt {

// The real gameplay scene, built from the shipped content data (plus a test's overrides).
class GamePlayFixture : public test_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    content::RegisterContent();
  }

  // Enters the gameplay scene as the level selection screen does (or with `session` as the
  // screen that led here) and runs its first frame.
  QNT_GameController* Open(int level, GameMode mode = GameMode::LevelMode, Scenes session = Scenes::LevelSelection) {
    auto& facade = GameManager::Instance();
    facade.CurrentLevel = level;
    facade.CurrentGameMode = mode;
    facade.SessionStartScene = session;
    engine::SceneManager::LoadSceneNow("GamePlay");
    Frame();
    return engine::FindObjectOfType<QNT_GameController>();
  }

  // The object at a "/"-path from a root, active or not; null when there is none.
  static engine::GameObject* At(std::string_view path) {
    auto slash = path.find('/');
    std::string_view root_name = path.substr(0, slash);
    for (auto& root : engine::World::Get().roots()) {
      if (!root->IsAlive() || root->name != root_name) continue;
      if (slash == std::string_view::npos) return root.get();
      if (auto* found = root->transform().Find(path.substr(slash + 1))) return &found->gameObject();
    }
    return nullptr;
  }

  // A tap on the object at `path`, through the same checks as a pointer.
  engine::ClickResult Press(std::string_view path) {
    auto* target = At(path);
    EXPECT_NE(target, nullptr) << path;
    return engine::Click(target);
  }
  static bool Shown(std::string_view path) {
    auto* object = At(path);
    return object && object->activeInHierarchy();
  }

  static std::string PathOf(const engine::Component* component) {
    return component ? component->gameObject().Path() : "(none)";
  }
  static std::string PathOf(const engine::GameObject* object) { return object ? object->Path() : "(none)"; }
};

}  // namespace hunt
