#pragma once

#include <string>
#include <vector>

namespace packages::analytics {

// One platform entry of the analytics SDK's settings: the game's keys on the analytics service.
struct PlatformKeys {
  std::string platform;  // "Google", "Apple"
  std::string gameKey;
  std::string secretKey;
};

// The analytics SDK's own settings object, loaded once from the resource
// "GameAnalytics/GameAnalytics" (Google first, then Apple). The mediation settings write the keys
// the mediation server sent into its first two entries. Keys are secrets: never logged or traced.
class AnalyticsSettings {
 public:
  // The resource path of the settings asset.
  static constexpr const char* kResourcePath = "GameAnalytics/GameAnalytics";

  // Loads the asset on first use. A missing asset, or one whose "Platforms" or "Build" is not of
  // the expected shape, keeps the built-in values for that member (logged).
  static AnalyticsSettings& Instance();
  static void Unload();

  // The entry of `platform`, or null when there is none.
  const PlatformKeys* Find(const std::string& platform) const;

  std::vector<PlatformKeys> platforms;
  std::string build;
};

}  // namespace packages::analytics
