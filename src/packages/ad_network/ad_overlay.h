#pragma once

// The full-screen ad: a top canvas with a blocker over the whole screen and a close button that
// appears after the countdown. Internal to the ad-network SDK.

#include <functional>
#include <string_view>

namespace engine {
class GameObject;
}

namespace packages::ad_network::detail {

// Builds the overlay (persistent, so a scene change under it keeps it) with its close button
// hidden; `onClose` runs once when the button is tapped, after the overlay is gone.
engine::GameObject* OpenOverlay(std::string_view title, std::function<void()> onClose);
// Shows the close button of an overlay that is still open.
void OfferClose(engine::GameObject* overlay);

}  // namespace packages::ad_network::detail
