#pragma once

namespace native_services {

// Asks the player to rate the game. The desktop has no store prompt: an in-game dialog stands in.
// Traced as a "review" event ({"shown": false} for a request while the prompt is already up, which
// shows no second one).
void RequestStoreReview();

}  // namespace native_services
