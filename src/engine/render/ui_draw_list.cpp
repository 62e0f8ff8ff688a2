#include "engine/render/ui_draw_list.h"

namespace engine::render {

// Placeholder until the widget drawing lands: the background only.
void BuildUiDrawList(int width, int height, DrawList& out) {
  out.Clear();
  out.width = width;
  out.height = height;
}

}  // namespace engine::render
