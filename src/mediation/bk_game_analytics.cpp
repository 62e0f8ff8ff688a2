#include "mediation/bk_game_analytics.h"

namespace hunt {

// Placeholders until the analytics SDK lands.
void BK_GameAnalytics::InitializeAnalytics() {}
void BK_GameAnalytics::SceneLoadEvent(std::string_view) {}
void BK_GameAnalytics::SceneLoadEvent(std::string_view, int) {}
void BK_GameAnalytics::LevelStartEvent(std::string_view) {}
void BK_GameAnalytics::LevelWinEvent(std::string_view) {}
void BK_GameAnalytics::LevelFailedEvent(std::string_view) {}
void BK_GameAnalytics::CrossPromoAdDisplayed(AdTypes, std::string_view) {}
void BK_GameAnalytics::CrossPromoAdClicked(AdTypes, std::string_view) {}

}  // namespace hunt
