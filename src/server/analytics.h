#pragma once
// The analytics collector's event shape, after the analytics service's vocabulary:
//   {"Event": "progression", "Status": "start"|"complete"|"fail", "Names": [one or two strings]}
//   {"Event": "ad", "Action": "show"|"clicked", "AdType": "video"|"interstitial"|"offerwall"|"banner",
//    "Sdk": string, "Placement": string}

#include <nlohmann/json.hpp>

#include <string>

namespace huntserver {

// Empty when `event` is well formed, otherwise why not.
std::string CheckEvent(const nlohmann::json& event);

}  // namespace huntserver
