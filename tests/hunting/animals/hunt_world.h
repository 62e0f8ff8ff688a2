/*
 * Builds a small hunting scene in code and steps it frame by frame, so tests can watch animals on
 * game time. A test calls BuildGround first, which fills in director, then adds an animal and
 * perhaps a hunter, and runs frames with RunUntil. The animals are tied to the scene through the
 * director's wander points and through the one SaveData instance that holds the coins. Tweens and
 * save data outlive a single object, so they are renewed for each test.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/navigation/navmesh_geometry.h"
#include "engine/navigation/navmesh_source_mesh.h"
#include "engine/navigation/navmesh_surface.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "hunting/animals/animals.h"
#include "hunting/the_game_manager.h"
#include "packages/tween/tweens.h"
#include "services/save/save_data.h"
#include "support/game_fixture.h"

namespace hunt::test_hunt {

// A hunting ground: a flat 60 m floor (a box collider and a navmesh baked from the same square), a
// director with its coin label, message panel and wander points, and a save record.
class HuntWorld : public test_support::GameFixture {
 protected:
  // Half the side, because the floor is centred on the origin: it runs from -30 to 30 on x and z.
  static constexpr float kHalfFloor = 30;

  void SetUp() override {
    GameFixture::SetUp();
    tween::Tweens::Reset();
    // A new record for each test, so coins spent in one do not carry over into the next.
    SaveData::SetInstance(std::make_unique<SaveData>());
    Frame();  // the first frame has no delta
  }
  void TearDown() override {
    // Done ahead of the base teardown, so no running tween is left over from this test's objects.
    tween::Tweens::Reset();
    GameFixture::TearDown();
  }

  // The waypoints become children of one AI_Positions object, in the given order. All of it is
  // created between BeginBuild and EndBuild, since the director's fields are filled only after its
  // component has been added.
  void BuildGround(std::vector<engine::Vector3> waypoints) {
    engine::World::Get().BeginBuild();
    auto* floor = engine::GameObject::Create("Floor");
    // The box is 1 m thick, so a centre at -0.5 puts its top at height 0, where the animals are
    // placed.
    floor->transform().localPosition = {0, -0.5f, 0};
    floor->AddComponent<engine::BoxCollider>()->size = {2 * kHalfFloor, 1, 2 * kHalfFloor};
    engine::NavMeshGeometry square;
    // Corners are relative to the floor object: 0.5 above its centre at -0.5 is height 0, level
    // with the top of the box.
    square.AddQuad({-kHalfFloor, 0.5f, -kHalfFloor}, {-kHalfFloor, 0.5f, kHalfFloor}, {kHalfFloor, 0.5f, kHalfFloor},
                   {kHalfFloor, 0.5f, -kHalfFloor});
    floor->AddComponent<engine::NavMeshSourceMesh>()->SetMesh(std::move(square));
    engine::GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();

    auto* director_object = engine::GameObject::Create("TheGameManager");
    director = director_object->AddComponent<TheGameManager>();
    auto* points = engine::GameObject::Create("AI_Positions");
    for (size_t i = 0; i < waypoints.size(); ++i) {
      auto* point = engine::GameObject::Create("Point" + std::to_string(i), &points->transform());
      point->transform().localPosition = waypoints[i];
    }
    director->AI_Positions = &points->transform();
    auto* canvas = engine::GameObject::Create("Canvas");
    auto* coins = engine::GameObject::Create("CoinsText", &canvas->transform());
    coins->transform().localPosition = {40, -20, 0};
    coins->AddComponent<engine::RectTransform>();
    director->CoinsText = coins->AddComponent<engine::Text>();
    auto* message = engine::GameObject::Create("Message", &canvas->transform());
    director->Message = message->AddComponent<engine::CanvasGroup>();
    // The message panel starts out invisible.
    director->Message->alpha = 0;
    director->MessageText =
        engine::GameObject::Create("MessageText", &message->transform())->AddComponent<engine::Text>();
    engine::World::Get().EndBuild();
  }

  // A protected animal standing at `position`, with its agent, animator and Animals.
  Animals* AddAnimal(engine::Vector3 position, float agent_speed = 3.5f) {
    engine::World::Get().BeginBuild();
    auto* object = engine::GameObject::Create("Deer");
    object->tag = "Wildlife";
    object->transform().localPosition = position;
    object->AddComponent<engine::NavMeshAgent>()->speed = agent_speed;
    auto* animator = object->AddComponent<engine::Animator>();
    animator->AddState("Idle", 1, {}, engine::Animator::WrapMode::Loop);
    auto* animal = object->AddComponent<Animals>();
    engine::World::Get().EndBuild();
    return animal;
  }

  // The hunter is a bare tagged object without components, so it stays where the test puts it.
  engine::GameObject* AddPlayer(engine::Vector3 position) {
    auto* player = engine::GameObject::Create("Player");
    player->tag = "Player";
    player->transform().localPosition = position;
    return player;
  }

  // Frames until game time reaches `seconds`, calling `check` after each.
  template <class Check>
  void RunUntil(double seconds, Check check) {
    // The target is a point in game time, not a duration: RunUntil(5) at 3 s runs two more
    // seconds, and a time already reached runs no frame. The cap ends the loop if game time stands
    // still, and the tiny margin keeps rounding from adding a frame.
    for (int i = 0; i < 200000 && engine::Time::timeAsDouble() < seconds - 1e-9; ++i) {
      Frame();
      check();
    }
  }
  void RunUntil(double seconds) {
    RunUntil(seconds, [] {});
  }

  // Reads the animator's flag, which shows what the animal displays rather than what its own
  // fields say.
  static bool Param(Animals* animal, const char* name) { return animal->Anim->GetBool(name); }

  // Null until BuildGround has run. The world owns the object.
  TheGameManager* director = nullptr;
};

}  // namespace hunt::test_hunt
