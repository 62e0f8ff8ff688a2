/*
 * Checks that OverrideSharedData copies the loaded project settings into both SharedUtils and
 * BKSettings. Each test replaces the settings resource with its own JSON, makes the push once and
 * reads the static fields on both sides. The override has to be in place before the push, which
 * works from whatever the settings resource holds at that point.
 */
#include "mediation/shared_identity.h"

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "foundation/qnt_settings.h"
#include "foundation/shared_utils.h"
#include "mediation/bk_settings.h"

namespace hunt {
namespace {

using Json = nlohmann::ordered_json;

// Each test starts from the shipped settings with nothing loaded and the identity unwritten.
class SharedIdentityTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { Fresh(); }
  // All of this state is static and outlives a test, so it is cleared before and after each one;
  // otherwise a loaded setting or override would leak into the next.
  static void Fresh() {
    engine::Resources::ClearOverrides();
    QNTSettings::Unload();
    BKSettings::Unload();
    SharedUtils::ResetIdentity();
  }
  static void Override(Json members) {
    engine::Resources::SetOverride("Varnel/Quennet/QNTSettings", std::move(members));
  }
};

TEST_F(SharedIdentityTest, IdentityPushKeepsUdpOnlyInTheMediationSettings) {
  Override({{"Platform", "UDP"},
            {"ProjectID", 77},
            {"UserSignature", "sig"},
            {"EnableLogs", true},
            {"EnableTestAds", true},
            {"ProjectOrientation", "Portrait"},
            {"ProjectData_UDP", {{"Brand", "Greyloom"}, {"Category", "Sports"}}}});
  OverrideSharedData();
  // The two sides differ on purpose for this one platform: SharedUtils receives Google while
  // BKSettings keeps UDP.
  EXPECT_EQ(SharedUtils::Platform, Platforms::Google);
  EXPECT_EQ(BKSettings::GetPlatform(), Platforms::UDP);
  EXPECT_EQ(SharedUtils::GetProjectId(), 77);
  EXPECT_EQ(SharedUtils::Signature, "sig");
  EXPECT_TRUE(SharedUtils::EnableLogs);
  EXPECT_TRUE(SharedUtils::TestAds);
  EXPECT_EQ(SharedUtils::GameOrientation, Orientation::Portrait);
  EXPECT_EQ(SharedUtils::Brand, Brands::Greyloom);
  EXPECT_EQ(SharedUtils::Category, ProjectCategory::Sports);
  EXPECT_TRUE(BKSettings::GetLogs());
  EXPECT_EQ(BKSettings::GetBrand(), Brands::Greyloom);
}

TEST_F(SharedIdentityTest, IdentityPushOfAnAppleBuild) {
  Override({{"Platform", "Apple"}, {"EnableLogs", false}, {"ProjectData_Apple", {{"Brand", "DuskharborGames"}}}});
  // Logging is switched on first, so the false read below can only have come from the push and not
  // from a default.
  BKSettings::SetLogs(true);
  OverrideSharedData();
  EXPECT_EQ(SharedUtils::Platform, Platforms::Apple);
  EXPECT_EQ(BKSettings::GetPlatform(), Platforms::Apple);
  EXPECT_FALSE(BKSettings::GetLogs());
  EXPECT_EQ(SharedUtils::Brand, Brands::DuskharborGames);
}

}  // namespace
}  // namespace hunt
