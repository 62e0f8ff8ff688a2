#pragma once

namespace hunt::content {

// The seven house-ad view templates for both orientations, "Varnel/Brokett/VarnelAds/Prefabs/
// Landscape/IconAd" ... "/Portrait/VideoAd", each with its view on the root and its widgets wired,
// and the mediation controller's hook that adds the house-ad controller beside it.
void RegisterHouseAds();

}  // namespace hunt::content
