#pragma once

namespace native_services {

// Asks the player to rate the game. The desktop has no store prompt: an in-game dialog stands in.
// Traced as a "review" event.
void RequestStoreReview();

}  // namespace native_services
