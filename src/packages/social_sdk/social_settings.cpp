#include "packages/social_sdk/social_settings.h"

#include <memory>

#include "engine/core/instance_registry.h"

namespace packages::social {
namespace {

engine::RunLongInstance<SocialSettings> instance{"SocialSettings"};

}  // namespace

SocialSettings& SocialSettings::Instance() {
  if (!instance) instance.Set(std::make_unique<SocialSettings>());
  return *instance.Get();
}

void SocialSettings::Unload() { instance.Reset(); }

}  // namespace packages::social
