#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// Where a widget sits in the drawing order: root canvases by sortingOrder, then hierarchy order
// (depth first from the roots in creation order), so a later sibling draws above an earlier one
// and a child above its parent.
struct DrawKey {
  int sortingOrder = 0;
  size_t sequence = 0;
  auto operator<=>(const DrawKey&) const = default;
};

struct DrawnGraphic {
  Graphic* graphic;
  Canvas* canvas;  // its root canvas
  DrawKey key;
};

// Every graphic drawn now (active and enabled, under an active and enabled root canvas), back to
// front. The pointers are valid until objects are destroyed; do not keep them across frames.
std::vector<DrawnGraphic> GraphicsInDrawOrder();

// The key `object` has in that order, or nullopt when it would not be drawn (inactive, or under
// no active and enabled root canvas).
std::optional<DrawKey> DrawKeyOf(const GameObject& object);

}  // namespace engine
