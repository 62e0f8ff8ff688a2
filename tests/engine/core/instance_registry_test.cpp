/*
 * Checks the registry through which run-long state is emptied between runs: slots that own an
 * instance, slots that refer to a component in the world, and plain reset hooks. Creating one
 * registers it and destroying it unregisters it; ResetRegisteredInstances, or a reset of the
 * world, then runs the registered resets in order of registration. The registry is shared by the
 * process, so the tests look for their own names and effects and not for its exact contents.
 */
#include "engine/core/instance_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Counts through a reference to the test's own int, which can still be read after the instance is
// gone.
struct Tracked {
  explicit Tracked(int& deaths) : deaths(deaths) {}
  ~Tracked() { ++deaths; }
  int& deaths;
};

class Marker : public Component {};

TEST(RunLongInstanceTest, ResetDestroysAnOwnedInstanceOnceAndLeavesTheSlotEmpty) {
  int deaths = 0;
  RunLongInstance<Tracked> slot("test owned");
  slot.Set(std::make_unique<Tracked>(deaths));
  ASSERT_TRUE(slot);
  ResetRegisteredInstances();
  EXPECT_FALSE(slot);
  EXPECT_EQ(deaths, 1);
  ResetRegisteredInstances();
  EXPECT_EQ(deaths, 1);
}

TEST(RunLongInstanceTest, AnOwnedInstanceBeingDestroyedSeesAnEmptySlot) {
  struct Probe {
    RunLongInstance<Probe>* slot = nullptr;
    bool* saw_empty = nullptr;
    // Passes only if the slot lets go of its pointer before deleting the instance. The temporary
    // Probe given to make_unique writes the flag too, but at the end of the Set statement, when
    // the slot is full, so it stores false.
    ~Probe() { *saw_empty = slot->Get() == nullptr; }
  };
  bool saw_empty = false;
  RunLongInstance<Probe> slot("test probe");
  slot.Set(std::make_unique<Probe>(Probe{&slot, &saw_empty}));
  slot.Reset();
  EXPECT_TRUE(saw_empty);
}

TEST(RunLongInstanceTest, SceneReferenceEmptiesWhenTheObjectDiesAndOnReset) {
  World::Get().Reset();
  RunLongRef<Marker> slot("test reference");
  auto* object = GameObject::Create("marked");
  slot.Set(object->AddComponent<Marker>());
  ASSERT_TRUE(slot);
  DestroyImmediate(object);
  EXPECT_FALSE(slot);

  auto* again = GameObject::Create("marked again");
  slot.Set(again->AddComponent<Marker>());
  DontDestroyOnLoad(again);
  ResetRegisteredInstances();
  // Forgotten, though the object itself is the world's to destroy.
  EXPECT_FALSE(slot);
  EXPECT_TRUE(again->IsAlive());
  // The reset of the slot left this object alive, so it is removed here and does not reach the
  // next test.
  World::Get().Reset();
}

TEST(RunLongInstanceTest, WorldResetClearsEveryRegisteredSlotAndHook) {
  int deaths = 0;
  bool flag = true;
  RunLongInstance<Tracked> slot("test world owned");
  ResetHook hook("test flag", [&] { flag = false; });
  slot.Set(std::make_unique<Tracked>(deaths));
  World::Get().Reset();
  EXPECT_FALSE(slot);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(flag);
}

TEST(ResetRegistryTest, RunsInRegistrationOrderAndForgetsUnregisteredState) {
  std::vector<std::string> order;
  auto first = std::make_unique<ResetHook>("test first", [&] { order.push_back("first"); });
  ResetHook second("test second", [&] { order.push_back("second"); });
  auto names = RegisteredResetNames();
  auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  EXPECT_LT(at("test first"), at("test second"));

  ResetRegisteredInstances();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

  first.reset();
  order.clear();
  ResetRegisteredInstances();
  EXPECT_EQ(order, (std::vector<std::string>{"second"}));
  names = RegisteredResetNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "test first"), 0);
}

TEST(ResetRegistryTest, AResetThatUnregistersALaterOneStopsIt) {
  int later_runs = 0;
  // Declared before dropper so that its lambda can capture it, but filled afterwards, so dropper
  // registers and runs first.
  std::unique_ptr<ResetHook> later;
  ResetHook dropper("test dropper", [&] { later.reset(); });
  later = std::make_unique<ResetHook>("test later", [&] { ++later_runs; });
  ResetRegisteredInstances();
  EXPECT_EQ(later, nullptr);
  EXPECT_EQ(later_runs, 0);
}

}  // namespace
}  // namespace engine
