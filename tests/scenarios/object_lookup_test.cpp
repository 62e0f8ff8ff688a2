// How scenario paths find objects: taps prefer an active match, probes take the first one.

#include <gtest/gtest.h>

#include "app/object_report.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace hunt::app {
namespace {

// The world is shared by the whole process, so it is emptied on both sides of a test; leftover
// objects could otherwise match a lookup.
class ObjectLookup : public ::testing::Test {
 protected:
  void SetUp() override { engine::World::Get().Reset(); }
  void TearDown() override { engine::World::Get().Reset(); }
};

TEST_F(ObjectLookup, ProbesTakeTheFirstMatchTapsTheFirstActiveOne) {
  auto* root = engine::GameObject::Create("Canvas");
  auto* hidden =
      engine::GameObject::Create("Retry", &engine::GameObject::Create("PauseScreen", &root->transform())->transform());
  // PauseScreen is switched off, not Retry itself, so a tap lookup has to take the parents into
  // account.
  hidden->transform().parent()->gameObject().SetActive(false);
  auto* shown =
      engine::GameObject::Create("Retry", &engine::GameObject::Create("LevelFailed", &root->transform())->transform());

  EXPECT_EQ(FindObject("Retry", Lookup::Any), hidden);
  EXPECT_EQ(FindObject("Retry", Lookup::ActiveFirst), shown);
  // The full path fits the inactive object alone and still finds it: ActiveFirst is a preference,
  // not a filter.
  EXPECT_EQ(FindObject("Canvas/PauseScreen/Retry", Lookup::ActiveFirst), hidden);
  EXPECT_EQ(FindObject("Canvas/Nowhere", Lookup::Any), nullptr);
}

}  // namespace
}  // namespace hunt::app
