#include "packages/analytics_sdk/analytics_settings.h"

#include <memory>

#include "engine/core/instance_registry.h"

namespace packages::analytics {
namespace {

engine::RunLongInstance<AnalyticsSettings> instance{"AnalyticsSettings"};

}  // namespace

// Placeholder until the analytics SDK lands: two empty platform entries.
AnalyticsSettings& AnalyticsSettings::Instance() {
  if (!instance) {
    auto settings = std::make_unique<AnalyticsSettings>();
    settings->platforms = {{"Google", "", ""}, {"Apple", "", ""}};
    instance.Set(std::move(settings));
  }
  return *instance.Get();
}

void AnalyticsSettings::Unload() { instance.Reset(); }

}  // namespace packages::analytics
