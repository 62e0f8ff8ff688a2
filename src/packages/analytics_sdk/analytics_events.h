#pragma once

// The analytics service's event vocabulary, as the collector takes it:
//   {"Event": "progression", "Status": "start"|"complete"|"fail", "Names": [one or two strings]}
//   {"Event": "ad", "Action": "show"|"clicked", "AdType": "video"|"interstitial"|"offerwall"|"banner",
//    "Sdk": string, "Placement": string}

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace packages::analytics {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Show, Clicked };
enum class AdType { Video, Interstitial, OfferWall, Banner };

// Longest name, ad SDK name or placement an event carries; the offline queue stays bounded.
inline constexpr size_t kMaxEventText = 256;

// The event, or nullopt (with `error` set) when a text is empty where a name is needed or longer
// than kMaxEventText. An empty `second` means a progression of one name.
std::optional<nlohmann::ordered_json> MakeProgressionEvent(ProgressionStatus status, std::string_view first,
                                                           std::string_view second, std::string& error);
std::optional<nlohmann::ordered_json> MakeAdEvent(AdAction action, AdType type, std::string_view sdk,
                                                  std::string_view placement, std::string& error);

// Whether `event` has one of the two shapes above (events read back from the queue file).
bool IsWellFormedEvent(const nlohmann::ordered_json& event);

}  // namespace packages::analytics
