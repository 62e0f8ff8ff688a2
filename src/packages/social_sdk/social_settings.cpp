/*
 * Loads the SDK's labels and app ids on first use and shares one instance until it is unloaded.
 * Each list is checked on its own and replaces its default only when it is accepted whole, so
 * after loading both lists have a first entry.
 */
#include "packages/social_sdk/social_settings.h"

#include <fmt/format.h>

#include <memory>
#include <optional>

#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"
#include "engine/core/resources.h"

namespace packages::social {
namespace {

engine::RunLongInstance<SocialSettings> instance{"SocialSettings"};

constexpr size_t kMaxEntries = 8;
// Compared with size(), which counts bytes: 128 two-byte UTF-8 letters already fill it.
constexpr size_t kMaxTextLength = 256;

std::optional<std::vector<std::string>> ShortTexts(const nlohmann::ordered_json& list) {
  if (!list.is_array() || list.empty() || list.size() > kMaxEntries) return std::nullopt;
  std::vector<std::string> texts;
  for (const auto& item : list) {
    // One bad item rejects the whole list, so a partly read list is never returned.
    if (!item.is_string() || item.get_ref<const std::string&>().size() > kMaxTextLength) return std::nullopt;
    texts.push_back(item.get<std::string>());
  }
  return texts;
}

void ReadMember(const nlohmann::ordered_json& asset, const char* name, std::vector<std::string>& out) {
  auto member = asset.find(name);
  // A missing member keeps its default silently, while one of the wrong shape is logged.
  if (member == asset.end()) return;
  if (auto texts = ShortTexts(*member)) {
    out = std::move(*texts);
  } else {
    engine::Debug::LogWarning(fmt::format("{}: \"{}\" must be 1 to {} strings of at most {} characters",
                                          SocialSettings::kResourcePath, name, kMaxEntries, kMaxTextLength));
  }
}

}  // namespace

SocialSettings& SocialSettings::Instance() {
  if (!instance) {
    auto settings = std::make_unique<SocialSettings>();
    auto asset = engine::Resources::LoadJson(kResourcePath);
    if (asset && asset->is_object()) {
      ReadMember(*asset, "AppLabels", settings->appLabels);
      ReadMember(*asset, "AppIds", settings->appIds);
    } else if (asset) {
      engine::Debug::LogWarning(fmt::format("{}: the settings are not a JSON object", kResourcePath));
    }
    // Set even when nothing usable was loaded, so the defaults stay and the asset is not tried
    // again on each call.
    instance.Set(std::move(settings));
  }
  return *instance.Get();
}

// References obtained from Instance must not be used after this; the next call to it loads the
// asset again.
void SocialSettings::Unload() { instance.Reset(); }

}  // namespace packages::social
