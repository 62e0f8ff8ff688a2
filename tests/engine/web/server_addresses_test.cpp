/*
 * Checks how ServerAddresses turns the "Config/Servers" setting into request addresses. A base
 * loses its trailing slashes, a base that cannot be used comes back empty with one warning per
 * service and run, and an accepted override replaces the base of the services asked for here.
 * Tests write the setting through the Servers helper, ask for Url or Base, and count warnings in
 * the log lines gathered by the core fixture. TearDown drops the setting so that it does not reach
 * the next test.
 */
#include "engine/web/server_addresses.h"

#include <gtest/gtest.h>

#include "engine/core/core_test_fixture.h"
#include "engine/core/resources.h"

namespace engine::testing_web {
namespace {

class ServerAddressesTest : public testing_core::CoreFixture {
 protected:
  void TearDown() override {
    Resources::ClearOverrides();
    CoreFixture::TearDown();
  }
  static void Servers(nlohmann::ordered_json members) { Resources::SetOverride("Config/Servers", std::move(members)); }
  size_t Warnings() const {
    size_t count = 0;
    for (const auto& line : logs_) count += line.level == LogLevel::Warning ? 1 : 0;
    return count;
  }
};

TEST_F(ServerAddressesTest, ServicesReadTheirBaseFromTheSettingWithoutATrailingSlash) {
  // Connectivity ends in two slashes: trimming just one would leave a double slash before the
  // path.
  Servers({{"Project", "https://project.example/"}, {"Connectivity", "http://127.0.0.1:9//"}});
  EXPECT_EQ(ServerAddresses::Url("Project", "/qnt/fetchproject.php"), "https://project.example/qnt/fetchproject.php");
  EXPECT_EQ(ServerAddresses::Url("Connectivity", "/generate_204"), "http://127.0.0.1:9/generate_204");
  EXPECT_EQ(Warnings(), 0u);
}

TEST_F(ServerAddressesTest, AMissingOrUnsafeBaseIsEmptyAndSaidOncePerService) {
  Servers({{"Project", "ftp://project.example"}, {"Mediation", "http://a b"}, {"Region", 7}});
  for (int retry = 0; retry < 3; ++retry) {
    for (const char* service : {"Project", "Mediation", "Region", "Nowhere"}) {
      EXPECT_EQ(ServerAddresses::Url(service, "/x"), "") << service;
    }
  }
  // Twelve lookups, three for each of four services, give one warning per service. "Nowhere" has
  // no entry at all and counts like the three bad values.
  EXPECT_EQ(Warnings(), 4u);
  // A new run says it again.
  ServerAddresses::ResetForRun();
  ServerAddresses::Base("Project");
  EXPECT_EQ(Warnings(), 5u);
}

TEST_F(ServerAddressesTest, TheOverrideServesEveryServiceUntilDroppedOrTheRunEnds) {
  Servers({{"Project", "https://project.example"}});
  EXPECT_FALSE(ServerAddresses::SetOverride("file:///etc/passwd"));
  EXPECT_FALSE(ServerAddresses::SetOverride("http://host\r\nX: y"));
  // Neither refused override has replaced the setting.
  EXPECT_EQ(ServerAddresses::Base("Project"), "https://project.example");
  ASSERT_TRUE(ServerAddresses::SetOverride("http://127.0.0.1:4242/"));
  EXPECT_EQ(ServerAddresses::Url("Project", "/p"), "http://127.0.0.1:4242/p");
  EXPECT_EQ(ServerAddresses::Url("HouseAds", "/h"), "http://127.0.0.1:4242/h");
  ASSERT_TRUE(ServerAddresses::SetOverride(""));
  EXPECT_EQ(ServerAddresses::Base("Project"), "https://project.example");
  ServerAddresses::SetOverride("http://127.0.0.1:4242");
  World::Get().Reset();  // also drops the resource override: the shipped setting serves
  EXPECT_EQ(ServerAddresses::Base("Project"), "http://127.0.0.1:8787");
}

}  // namespace
}  // namespace engine::testing_web
