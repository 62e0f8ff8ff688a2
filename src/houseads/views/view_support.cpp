/*
 * Gathers the steps shared by the ad views: filling ratings, opening the store, reporting and
 * placing. The functions keep no state and skip widgets or controllers that are null.
 */
#include "houseads/views/view_support.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "houseads/varnel_ads.h"
#include "houseads/varnel_utils.h"

namespace hunt::house_views {

void FillRating(const engine::Ref<engine::Image>& stars, const engine::Ref<engine::Text>& count) {
  if (stars) stars->SetFillAmount(VarnelUtils::GetAppRatingFill());
  if (count) count->text = VarnelUtils::GetAppRatingValue();
}

void OpenStore(VarnelAds* controller, AdTypes reported, const std::string& url, const std::string& name) {
  // The page opens even with no controller or host; those are needed for the report alone.
  engine::Application::OpenURL(url);
  if (controller && controller->host()) controller->host()->CrossPromoAdClicked(reported, name);
}

void ReportDisplay(VarnelAds* controller, AdTypes reported, const std::string& name) {
  if (controller && controller->host()) controller->host()->CrossPromoAdDisplayed(reported, name);
}

void PlaceAt(engine::Component& view, float x, float y) {
  auto& transform = view.transform();
  transform.SetPosition({x, y, 0});
  transform.SetRotation(engine::Quaternion::identity());
  // Widgets are laid out by their rectangle: shift it so its pivot lands on (x, y) of the canvas.
  auto* rect = view.GetComponent<engine::RectTransform>();
  // A view without a rectangle is done: the position set above is enough.
  if (!rect) return;
  engine::Rect drawn = rect->GetScreenRect();
  engine::Rect own = rect->rect();
  // The parents' scale: what the drawn size is beyond the rect's own size and scale.
  engine::Vector3 own_scale = transform.localScale;
  // A rectangle 100 wide with own scale 1 that is drawn 200 wide gives 2. A zero own size falls
  // back to 1 to avoid dividing by zero.
  float scale_x = own.width * own_scale.x != 0 ? drawn.width / (own.width * own_scale.x) : 1;
  float scale_y = own.height * own_scale.y != 0 ? drawn.height / (own.height * own_scale.y) : 1;
  // A view drawn with no size has no usable scale to divide by below.
  if (scale_x == 0 || scale_y == 0) return;
  engine::Vector2 pivot{drawn.x + rect->pivot.x * drawn.width, drawn.y + rect->pivot.y * drawn.height};
  // The gap is in drawn units, the anchor in the parent's: with x 300, a pivot at 260 and scale 2,
  // the anchor moves by 20.
  rect->anchoredPosition.x += (x - pivot.x) / scale_x;
  rect->anchoredPosition.y += (y - pivot.y) / scale_y;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace hunt::house_views
