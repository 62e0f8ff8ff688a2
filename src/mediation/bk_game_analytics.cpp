/*
 * Translates scene, level and house-ad reports into calls of the analytics SDK, and logs a line
 * for each report. Scenes and levels become progression events with a start, complete or fail
 * status; displays and clicks share one path that maps the house-ad type to one the SDK knows.
 * InitializeAnalytics sets the SDK up, and the event methods do not check that it has run.
 */
#include "mediation/bk_game_analytics.h"

#include <cctype>

#include "engine/core/game_object.h"
#include "foundation/shared_utils.h"
#include "packages/analytics_sdk/analytics_settings.h"
#include "packages/analytics_sdk/game_analytics.h"

namespace hunt {
namespace {

using packages::analytics::GameAnalytics;
using packages::analytics::ProgressionStatus;

// Needed because a std::string and a std::string_view cannot be joined with + directly.
std::string Text(std::string_view text) { return std::string(text); }

}  // namespace

void BK_GameAnalytics::InitializeAnalytics() {
  SharedUtils::ShowMessage_BK("Setting up GameAnalytics !");
  // Stays null until this runs, which is what Report shows as "gameAnalytics".
  gameAnalytics = &packages::analytics::AnalyticsSettings::Instance();
  // The SDK's own object, as its settings resource brings it.
  engine::GameObject::Create("GameAnalytics", &transform());
  GameAnalytics::Initialize(EnumName(SharedUtils::Platform));
}

void BK_GameAnalytics::SceneLoadEvent(std::string_view LevelName) {
  GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, LevelName);
  SharedUtils::ShowMessage_BK("GameAnalytics: Scene Started -> Scene Name : " + Text(LevelName));
}

void BK_GameAnalytics::SceneLoadEvent(std::string_view LevelName, int LevelIndex) {
  auto index = std::to_string(LevelIndex);
  // The index goes in as a second progression part, so the same scene name with index 3 or 4 gives
  // separate entries.
  GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, LevelName, index);
  SharedUtils::ShowMessage_BK("GameAnalytics: Scene Started -> Scene Name : " + Text(LevelName) +
                              " | Level : " + index);
}

void BK_GameAnalytics::LevelStartEvent(std::string_view LevelIndex) {
  GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, LevelIndex);
  SharedUtils::ShowMessage_BK("GameAnalytics: Level Start -> Level : " + Text(LevelIndex));
}

void BK_GameAnalytics::LevelWinEvent(std::string_view LevelIndex) {
  GameAnalytics::NewProgressionEvent(ProgressionStatus::Complete, LevelIndex);
  SharedUtils::ShowMessage_BK("GameAnalytics: Level Win -> Level : " + Text(LevelIndex));
}

void BK_GameAnalytics::LevelFailedEvent(std::string_view LevelIndex) {
  GameAnalytics::NewProgressionEvent(ProgressionStatus::Fail, LevelIndex);
  SharedUtils::ShowMessage_BK("GameAnalytics: Level Fail -> Level : " + Text(LevelIndex));
}

void BK_GameAnalytics::CrossPromoAdDisplayed(AdTypes adType, std::string_view ApplicationName) {
  CrossPromoReport(packages::analytics::AdAction::Show, "Displayed", adType, ApplicationName);
}

void BK_GameAnalytics::CrossPromoAdClicked(AdTypes adType, std::string_view ApplicationName) {
  CrossPromoReport(packages::analytics::AdAction::Clicked, "Clicked", adType, ApplicationName);
}

void BK_GameAnalytics::CrossPromoReport(packages::analytics::AdAction action, std::string_view what, AdTypes adType,
                                        std::string_view ApplicationName) {
  // A type without a mapping sends no event, but the log line below is still written.
  if (auto type = AnalyticsAdType(adType)) GameAnalytics::NewAdEvent(action, *type, AdSdkName(adType), ApplicationName);
  SharedUtils::ShowMessage_BK("GameAnalytics: VarnelAds [" + Text(EnumName(adType)) + "] : " + Text(what) +
                              " -> Application Name : " + Text(ApplicationName) +
                              " Platform: " + Text(EnumName(SharedUtils::Platform)));
}

std::optional<packages::analytics::AdType> BK_GameAnalytics::AnalyticsAdType(AdTypes adType) {
  using packages::analytics::AdType;
  // Several house types share one SDK type: an icon is sent as a banner. AdSdkName keeps them
  // apart, since the icon goes out as "varneladicon" and the banner as "varneladbanner".
  switch (adType) {
    case AdTypes::ICON:
    case AdTypes::BANNER:
      return AdType::Banner;
    case AdTypes::INTERSTITIAL:
    case AdTypes::INTERSTITIALVIDEO:
      return AdType::Interstitial;
    case AdTypes::NATIVE:
    case AdTypes::NATIVEVIDEO:
      return AdType::OfferWall;
    case AdTypes::VIDEO:
      return AdType::Video;
    default:
      return std::nullopt;
  }
}

std::string BK_GameAnalytics::AdSdkName(AdTypes adType) {
  std::string name = "varnelad";
  // std::tolower is undefined for negative values other than EOF, and char may be signed, hence
  // the cast to unsigned char first.
  for (char c : EnumName(adType)) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

void BK_GameAnalytics::Report(nlohmann::ordered_json& fields) const {
  fields["gameAnalytics"] = gameAnalytics != nullptr;
  // Asks the SDK itself, so this can differ from the pointer test above.
  fields["initialized"] = GameAnalytics::IsInitialized();
}

}  // namespace hunt
