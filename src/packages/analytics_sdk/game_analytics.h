#pragma once

// The analytics SDK: records progression and ad events, traces each as `analytics`, and hands
// them to the collector through an offline queue kept in the persistent data folder.

#include <cstddef>
#include <string_view>

#include "packages/analytics_sdk/analytics_events.h"

namespace packages::analytics {

class GameAnalytics {
 public:
  // The queue file in the persistent data folder.
  static constexpr const char* kQueueFileName = "AnalyticsQueue.json";

  // Starts the SDK for `platform` ("Google", "Apple") with the settings object, takes up the
  // events an earlier run left queued and starts sending. A second call changes nothing.
  static void Initialize(std::string_view platform);
  static bool IsInitialized();

  // An event before Initialize, or with a name that is empty or too long, is dropped with a log
  // line, as the real SDK does. An empty `progression02` sends one name.
  static void NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                  std::string_view progression02 = {});
  static void NewAdEvent(AdAction action, AdType adType, std::string_view adSdkName, std::string_view adPlacement);

  // Events waiting for the collector (0 before Initialize).
  static size_t QueuedEvents();
};

}  // namespace packages::analytics
