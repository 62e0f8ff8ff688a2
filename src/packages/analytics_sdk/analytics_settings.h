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
  static AnalyticsSettings& Instance();
  static void Unload();

  std::vector<PlatformKeys> platforms;
  std::string build;
};

}  // namespace packages::analytics
