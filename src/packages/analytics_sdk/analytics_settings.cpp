/*
 * Builds the settings object on first request: built-in platform entries with blank keys go in
 * first, then the valid members of the JSON resource are laid over them. Each member is checked in
 * full before it is assigned, so a bad one leaves the earlier value in place and does not stop the
 * other from being read. The finished object is kept in a registered instance and handed out by
 * reference until Unload resets it.
 */
#include "packages/analytics_sdk/analytics_settings.h"

#include <fmt/format.h>

#include <memory>
#include <optional>

#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"
#include "engine/core/resources.h"

namespace packages::analytics {
namespace {

engine::RunLongInstance<AnalyticsSettings> instance{"AnalyticsSettings"};

// Bounds of the asset's members: a handful of platforms, short texts.
constexpr size_t kMaxPlatforms = 8;
constexpr size_t kMaxTextLength = 256;

using Json = nlohmann::ordered_json;

// An absent member, a non-string and a text over the limit all give nullopt, so a caller cannot
// tell them apart; an empty string passes. The limit counts bytes, so 200 letters of two bytes
// each (400) are refused.
std::optional<std::string> ShortText(const Json& object, const char* name) {
  auto member = object.find(name);
  if (member == object.end() || !member->is_string()) return std::nullopt;
  const auto& text = member->get_ref<const std::string&>();
  if (text.size() > kMaxTextLength) return std::nullopt;
  return text;
}

// All or nothing: one bad entry, or a ninth one, rejects the whole list. An empty array is valid
// and gives an empty list, which then replaces the built-in entries.
std::optional<std::vector<PlatformKeys>> ReadPlatforms(const Json& list) {
  if (!list.is_array() || list.size() > kMaxPlatforms) return std::nullopt;
  std::vector<PlatformKeys> platforms;
  for (const auto& entry : list) {
    if (!entry.is_object()) return std::nullopt;
    auto platform = ShortText(entry, "Platform");
    auto gameKey = ShortText(entry, "GameKey");
    auto secretKey = ShortText(entry, "SecretKey");
    if (!platform || !gameKey || !secretKey) return std::nullopt;
    platforms.push_back({*platform, *gameKey, *secretKey});
  }
  return platforms;
}

void ReadAsset(AnalyticsSettings& settings) {
  auto asset = engine::Resources::LoadJson(AnalyticsSettings::kResourcePath);
  if (!asset) return;
  if (!asset->is_object()) {
    engine::Debug::LogWarning(fmt::format("{}: the settings are not a JSON object; using the built-in ones",
                                          AnalyticsSettings::kResourcePath));
    return;
  }
  if (auto list = asset->find("Platforms"); list != asset->end()) {
    if (auto platforms = ReadPlatforms(*list)) {
      settings.platforms = std::move(*platforms);
    } else {
      engine::Debug::LogWarning(
          fmt::format("{}: \"Platforms\" must be at most {} objects of string Platform, GameKey and SecretKey; kept "
                      "the built-in ones",
                      AnalyticsSettings::kResourcePath, kMaxPlatforms));
    }
  }
  // Asked first because ShortText returns nullopt for an absent member too; without this test an
  // asset that has no "Build" would log a warning.
  if (asset->contains("Build")) {
    if (auto build = ShortText(*asset, "Build")) {
      settings.build = *build;
    } else {
      engine::Debug::LogWarning(fmt::format("{}: \"Build\" must be a string of at most {} characters",
                                            AnalyticsSettings::kResourcePath, kMaxTextLength));
    }
  }
}

}  // namespace

AnalyticsSettings& AnalyticsSettings::Instance() {
  if (!instance) {
    auto settings = std::make_unique<AnalyticsSettings>();
    settings->platforms = {{"Google", "", ""}, {"Apple", "", ""}};
    ReadAsset(*settings);
    instance.Set(std::move(settings));
  }
  return *instance.Get();
}

void AnalyticsSettings::Unload() { instance.Reset(); }

// The match is exact, and the first of several equal names wins. The pointer leads into the
// vector, so it must not be kept across a change to `platforms`.
const PlatformKeys* AnalyticsSettings::Find(const std::string& platform) const {
  for (const auto& entry : platforms) {
    if (entry.platform == platform) return &entry;
  }
  return nullptr;
}

}  // namespace packages::analytics
