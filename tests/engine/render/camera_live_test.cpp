/*
 * Checks the two ways of finding cameras against a changing scene: Camera::Live, the list of
 * cameras that have joined and are enabled and active, and FirstActiveCamera, which picks by
 * position in the object tree. AddCamera builds an object with one camera, and IsLive looks a
 * camera up in the list. The world is a single global, so it is reset around each test and again
 * between the cases of the table.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace engine::test {
namespace {

class CameraLiveTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Get().Reset(); }
  void TearDown() override { World::Get().Reset(); }
};

Camera* AddCamera(std::string name, Transform* parent = nullptr) {
  return GameObject::Create(std::move(name), parent)->AddComponent<Camera>();
}

// Compares addresses and does not dereference camera, so it can be asked about a camera that has
// been destroyed.
bool IsLive(const Camera* camera) {
  const auto& live = Camera::Live();
  return std::find(live.begin(), live.end(), camera) != live.end();
}

// Each case builds a scene and names the camera a depth-first walk from the roots finds first.
struct ChoiceCase {
  std::string name;
  std::function<Camera*()> build;
};

TEST_F(CameraLiveTest, FirstActiveCameraIsTheFirstEnabledOneInTreeOrder) {
  const std::vector<ChoiceCase> cases{
      {"earlier root wins",
       [] {
         Camera* first = AddCamera("A");
         AddCamera("B");
         return first;
       }},
      {"inactive earlier root is skipped",
       [] {
         AddCamera("A")->gameObject().SetActive(false);
         return AddCamera("B");
       }},
      {"disabled earlier camera is skipped",
       [] {
         AddCamera("A")->SetEnabled(false);
         return AddCamera("B");
       }},
      {"under an inactive parent is skipped",
       [] {
         auto* parent = GameObject::Create("Parent");
         AddCamera("Child", &parent->transform());
         parent->SetActive(false);
         return AddCamera("B");
       }},
      {"moved under a later root after both joined",
       [] {
         Camera* moved = AddCamera("A");
         Camera* second = AddCamera("B");
         // "Later" is created after B, so the tree order becomes B, then A under Later, although A
         // joined first. Going by join order would give the wrong camera.
         moved->transform().SetParent(&GameObject::Create("Later")->transform());
         return second;
       }},
      {"children swapped after both joined",
       [] {
         auto* parent = GameObject::Create("Parent");
         AddCamera("First", &parent->transform());
         Camera* second = AddCamera("Second", &parent->transform());
         second->transform().SetSiblingIndex(0);
         return second;
       }},
      {"parent before the child that joined first",
       [] {
         auto* parent = GameObject::Create("Parent");
         AddCamera("Child", &parent->transform());
         return parent->AddComponent<Camera>();
       }},
      {"a child's camera before a later root's",
       [] {
         auto* parent = GameObject::Create("Parent");
         // Depth first gives Parent, Child, Later; a walk level by level would reach Later before
         // Child.
         Camera* child = AddCamera("Child", &parent->transform());
         AddCamera("Later");
         return child;
       }},
      {"an object's cameras in the order added",
       [] {
         auto* both = GameObject::Create("Both");
         Camera* first = both->AddComponent<Camera>();
         both->AddComponent<Camera>();
         return first;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Roots left by an earlier case would come first in the walk and win.
    World::Get().Reset();
    Camera* expected = c.build();
    EXPECT_EQ(FirstActiveCamera(), expected);
  }
}

TEST_F(CameraLiveTest, CamerasOfAnOpenBuildAreFoundBeforeTheyJoin) {
  World::Get().BeginBuild();
  Camera* camera = AddCamera("Built");
  // Between BeginBuild and EndBuild the camera has not joined the list, so FirstActiveCamera
  // cannot rely on Live alone.
  EXPECT_FALSE(IsLive(camera));
  EXPECT_EQ(FirstActiveCamera(), camera);
  World::Get().EndBuild();
  EXPECT_TRUE(IsLive(camera));
  EXPECT_EQ(FirstActiveCamera(), camera);
}

TEST_F(CameraLiveTest, DisabledDeactivatedAndDestroyedCamerasLeaveTheList) {
  Camera* kept = AddCamera("Kept");
  Camera* camera = AddCamera("Camera");
  kept->SetEnabled(false);
  ASSERT_TRUE(IsLive(camera));
  EXPECT_FALSE(IsLive(kept));
  EXPECT_EQ(FirstActiveCamera(), camera);

  camera->gameObject().SetActive(false);
  EXPECT_FALSE(IsLive(camera));
  EXPECT_EQ(FirstActiveCamera(), nullptr);
  camera->gameObject().SetActive(true);
  EXPECT_TRUE(IsLive(camera));

  kept->SetEnabled(true);
  // kept was created first, so it wins over camera again as soon as it is enabled, though it
  // rejoined later.
  EXPECT_EQ(FirstActiveCamera(), kept);
  Destroy(kept);
  // Destroy is followed by a step before the list is checked; DestroyImmediate below is checked
  // without one.
  World::Get().Step();
  EXPECT_FALSE(IsLive(kept));
  EXPECT_EQ(Camera::Live().size(), 1u);
  EXPECT_EQ(FirstActiveCamera(), camera);

  DestroyImmediate(&camera->gameObject());
  EXPECT_TRUE(Camera::Live().empty());
  EXPECT_EQ(FirstActiveCamera(), nullptr);

  AddCamera("Again");
  // Reset has to empty the list as well, or it would hold pointers to cameras of a world that is
  // gone.
  World::Get().Reset();
  EXPECT_TRUE(Camera::Live().empty());
}

}  // namespace
}  // namespace engine::test
