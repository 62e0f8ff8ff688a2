/*
 * Turns anchors, pivots, offsets and scales into rectangles in the root canvas's space. FrameOf
 * climbs from an object to its root canvas, then applies ChildFrame from the top down, so a frame
 * is worked out from a finished parent frame. rect() returns the local part of the result, and
 * ScreenRectOf maps the same result through ToCanvas. No layout is stored, so a query repeats the
 * walk and sees the current field values.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ratio_fitter.h"

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Between(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// A laid-out rect: canvas position = origin + scale * (point in the rect's own space).
struct Frame {
  Vector2 origin;
  Vector2 scale{1, 1};
  Rect local;  // in its own space, origin at the pivot
};

// The origin is the canvas centre and the local rect lies evenly around it, so a width of 1920
// runs from 960 - 960 = 0 to 960 + 960 = 1920.
Frame RootFrame(Vector2 size) { return {{size.x / 2, size.y / 2}, {1, 1}, {-size.x / 2, -size.y / 2, size.x, size.y}}; }

// The parent-centred rect an enabled AspectRatioFitter asks for, if any: {reference, size}.
bool FittedRect(const RectTransform& rt, Vector2 parent_min, Vector2 parent_size, Vector2& reference, Vector2& size) {
  auto* fitter = rt.GetComponent<AspectRatioFitter>();
  if (!fitter || !fitter->enabled() || fitter->aspectMode == AspectRatioFitter::AspectMode::None) return false;
  float ratio = fitter->aspectRatio;
  if (!std::isfinite(ratio) || ratio <= 0 || parent_size.x <= 0 || parent_size.y <= 0) return false;
  bool wider_parent = parent_size.x / parent_size.y > ratio;
  bool envelope = fitter->aspectMode == AspectRatioFitter::AspectMode::EnvelopeParent;
  // With a 200x100 parent and ratio 1 the parent is the wider: FitInParent takes the height and
  // gives 100x100, EnvelopeParent takes the width and gives 200x200.
  size = wider_parent == envelope ? Vector2{parent_size.x, parent_size.x / ratio}
                                  : Vector2{parent_size.y * ratio, parent_size.y};
  // The pivot is moved off the parent's centre by its distance from the rect's own centre, so the
  // rect stays centred whatever the pivot.
  reference = parent_min + Mul(parent_size, {0.5f, 0.5f}) + Mul(size, {rt.pivot.x - 0.5f, rt.pivot.y - 0.5f});
  return true;
}

Frame ChildFrame(const Frame& parent, const RectTransform& rt) {
  const Rect& p = parent.local;
  Vector2 parent_min{p.x, p.y};
  Vector2 parent_size{p.width, p.height};
  Vector2 reference = parent_min + Mul(Between(rt.anchorMin, rt.anchorMax, rt.pivot), parent_size);
  Vector2 size = Mul(rt.anchorMax - rt.anchorMin, parent_size) + rt.sizeDelta;
  // On false the anchor-based reference and size stand; on true both are replaced, but
  // anchoredPosition is still added below.
  FittedRect(rt, parent_min, parent_size, reference, size);
  Vector3 own_scale = rt.transform().localScale;

  Frame frame;
  // Only the parent's scale moves the pivot. The object's own scale applies to its rect and
  // descendants, which keeps the pivot fixed.
  frame.origin = parent.origin + Mul(parent.scale, reference + rt.anchoredPosition);
  frame.scale = Mul(parent.scale, {own_scale.x, own_scale.y});
  frame.local = {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
  return frame;
}

Frame FrameOf(const GameObject& object) {
  Canvas* root = RootCanvasOf(object);
  const Transform* stop = root ? &root->transform() : nullptr;
  std::vector<const GameObject*> chain;  // the object up to, not including, the root canvas
  for (const Transform* at = &object.transform(); at && at != stop; at = at->parent()) {
    chain.push_back(&at->gameObject());
  }
  Frame frame = RootFrame(CanvasSpaceOf(root).size);
  // Outermost first, since ChildFrame needs the parent's frame. An object without a RectTransform
  // passes the frame on unchanged, and its localScale is not applied.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (auto* rt = (*it)->GetComponent<RectTransform>()) frame = ChildFrame(frame, *rt);
  }
  return frame;
}

Rect ToCanvas(const Frame& frame) {
  Vector2 a = frame.origin + Mul(frame.scale, {frame.local.x, frame.local.y});
  Vector2 b = frame.origin + Mul(frame.scale, {frame.local.x + frame.local.width, frame.local.y + frame.local.height});
  // A negative scale mirrors the rect; keep width and height positive.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

Vector2 RectTransform::offsetMin() const { return anchoredPosition - Mul(sizeDelta, pivot); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition + Mul(sizeDelta, Vector2{1 - pivot.x, 1 - pivot.y});
}

void RectTransform::SetOffsetMin(Vector2 value) {
  // With pivot 0.5, position 0 and size 100 the corners are -50 and 50. Setting the minimum to -40
  // shifts by 10: size 90, position 5, corners -40 and 50.
  Vector2 shift = value - offsetMin();
  sizeDelta = sizeDelta - shift;
  anchoredPosition = anchoredPosition + Mul(shift, Vector2{1 - pivot.x, 1 - pivot.y});
}

void RectTransform::SetOffsetMax(Vector2 value) {
  Vector2 shift = value - offsetMax();
  sizeDelta = sizeDelta + shift;
  anchoredPosition = anchoredPosition + Mul(shift, pivot);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  anchorMin = min;
  anchorMax = max;
}

void RectTransform::StretchFull() {
  SetAnchors({0, 0}, {1, 1});
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

Rect RectTransform::rect() const { return FrameOf(gameObject()).local; }

Rect RectTransform::GetScreenRect() const { return ScreenRectOf(gameObject()); }

void RectTransform::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{
      Field{"anchoredPosition", &RectTransform::anchoredPosition}, Field{"sizeDelta", &RectTransform::sizeDelta},
      Field{"anchorMin", &RectTransform::anchorMin}, Field{"anchorMax", &RectTransform::anchorMax}};
  ReportFields(fields, *this, kReported);
}

Rect ScreenRectOf(const GameObject& object) { return ToCanvas(FrameOf(object)); }

}  // namespace engine
