#pragma once

// What every house-ad view does the same way: the made-up rating, the store link, the analytics
// reports through the mediation controller, the button actions a fill replaces, and placing.

#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/enums.h"

namespace engine {
class Component;
}  // namespace engine

namespace hunt {

class VarnelAds;

namespace house_views {

// Seconds of real time an interstitial (picture or video) stays up before its close button shows.
inline constexpr float kCloseAfter = 5;

// A new random rating: the star bar's fill and the review count. Unassigned widgets are skipped.
void FillRating(const engine::Ref<engine::Image>& stars, const engine::Ref<engine::Text>& count);
// Opens `url` as the server sent it (the engine refuses anything but a plain web link, with a log
// line), then reports the tap as `reported`.
void OpenStore(VarnelAds* controller, AdTypes reported, const std::string& url, const std::string& name);
// Reports a fill as a display of `reported`.
void ReportDisplay(VarnelAds* controller, AdTypes reported, const std::string& name);

// The view's action on `button`, replacing the one an earlier fill set (the template's own
// listeners stay), so however often a view is refilled one tap runs the action once.
template <class View>
void SetAction(const engine::Ref<engine::Button>& button, View* view, void (View::*action)()) {
  if (!button) return;
  button->onClick.Remove(view, action);
  button->onClick.Add(view, action);
}

// Moves the view's own rectangle so its pivot sits at (x, y) of its root canvas, with no rotation.
void PlaceAt(engine::Component& view, float x, float y);

// Shows or hides an object of the template; an unassigned one is skipped.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

}  // namespace house_views
}  // namespace hunt
