/*
 * Checks how objects describe themselves as JSON. One test runs a table of member pointers and
 * computed entries over a component and compares the whole dumped string, so names, order and
 * number format all count. The other asks a child transform for its report and checks the world
 * values against a turned and shifted parent. Both build their objects in the shared World.
 */
#include "engine/core/report_fields.h"

#include <gtest/gtest.h>

#include "core_test_fixture.h"

namespace engine::testing_core {
namespace {

// Has one member for each kind of value the table must handle: number, colour, vector, references
// to an object and to a component, optional and list.
class Tracker : public Component {
 public:
  float speed = 0.5f;
  Color tint{1, 0, 0, 1};
  Vector3 spot{1, 2, 3};
  Ref<GameObject> target;
  Ref<Tracker> partner;
  std::optional<std::string> pending;
  std::vector<std::string> tags{"a", "b"};
};

using ReportFieldsTest = CoreFixture;

TEST_F(ReportFieldsTest, TableWritesMembersAndComputedValuesInOrder) {
  auto* hunter = GameObject::Create("Hunter");
  auto* deer = GameObject::Create("Deer", &hunter->transform());
  auto* tracker = hunter->AddComponent<Tracker>();
  auto* other = deer->AddComponent<Tracker>();
  static constexpr std::tuple kTable{
      Field{"speed", &Tracker::speed},     Field{"tint", &Tracker::tint},
      Field{"spot", &Tracker::spot},       Field{"target", &Tracker::target},
      Field{"partner", &Tracker::partner}, Computed{"doubled", [](const Tracker& t) { return t.speed * 2; }},
      Field{"pending", &Tracker::pending}, Field{"tags", &Tracker::tags},
  };
  // Builds a new object on each call, so every dump shows the tracker as it is at that moment. The
  // ordered JSON type keeps insertion order, which makes comparing strings meaningful.
  auto report = [&] {
    auto fields = nlohmann::ordered_json::object();
    ReportFields(fields, *tracker, kTable);
    return fields.dump();
  };
  // Unset references and an empty optional appear as null instead of being left out. The computed
  // entry is 0.5 * 2 = 1.0 and keeps its place between the members.
  EXPECT_EQ(report(), R"({"speed":0.5,"tint":[1.0,0.0,0.0,1.0],"spot":[1.0,2.0,3.0],"target":null,"partner":null,)"
                      R"("doubled":1.0,"pending":null,"tags":["a","b"]})");

  // Once set, both references report a path from the root; the component reference gives the path
  // of the object it sits on.
  tracker->target = deer;
  tracker->partner = other;
  tracker->pending = "GamePlay";
  EXPECT_EQ(report(), R"({"speed":0.5,"tint":[1.0,0.0,0.0,1.0],"spot":[1.0,2.0,3.0],"target":"Hunter/Deer",)"
                      R"("partner":"Hunter/Deer","doubled":1.0,"pending":"GamePlay","tags":["a","b"]})");

  DestroyImmediate(deer);  // dead references report null, never a stale path
  EXPECT_EQ(nlohmann::ordered_json::parse(report())["target"], nullptr);
  EXPECT_EQ(nlohmann::ordered_json::parse(report())["partner"], nullptr);
}

}  // namespace
}  // namespace engine::testing_core

namespace engine {
namespace {

// A probe shows where an object is in the world, not only against its parent.
TEST(TransformReport, ShowsWorldPositionAndRotationBesideTheLocalPosition) {
  // This test has no fixture, so it clears the shared World itself, before and after.
  World::Get().Reset();
  auto* parent = GameObject::Create("Parent");
  parent->transform().localPosition = {1, 0, 0};
  parent->transform().localRotation = Quaternion::Euler(0, 90, 0);
  auto* child = GameObject::Create("Child", &parent->transform());
  child->transform().localPosition = {0, 0, 1};

  nlohmann::ordered_json fields;
  child->transform().Report(fields);
  EXPECT_EQ(fields["localPosition"], (nlohmann::ordered_json{0.0, 0.0, 1.0}));
  ASSERT_EQ(fields["position"].size(), 3u);
  // The parent's quarter turn about y takes the local offset (0, 0, 1) to (1, 0, 0), and the
  // parent's own position (1, 0, 0) brings it to (2, 0, 0).
  EXPECT_NEAR(fields["position"][0].get<float>(), 2, 1e-5);
  EXPECT_NEAR(fields["position"][1].get<float>(), 0, 1e-5);
  EXPECT_NEAR(fields["position"][2].get<float>(), 0, 1e-5);
  // The child has no rotation of its own, so its world rotation equals the parent's.
  Quaternion turned = Quaternion::Euler(0, 90, 0);
  EXPECT_EQ(fields["rotation"], (nlohmann::ordered_json{turned.x, turned.y, turned.z, turned.w}));
  World::Get().Reset();
}

}  // namespace
}  // namespace engine
