#pragma once

#include <string_view>

#include "engine/render/canvas_frame.h"
#include "engine/render/mesh_writer.h"
#include "engine/render/text_layout.h"

namespace engine {
class Dropdown;
class Slider;
}  // namespace engine

namespace engine::render {

// A text's glyphs in `box`.
void WriteText(MeshWriter& writer, std::string_view text, const TextStyle& style, const PixelRect& box,
               float pixelsPerUnit, Color color);

// The parts widgets draw over their own graphic (`rect`, window pixels), in the widget's tint and
// its groups' alpha: a slider's fill and handle, a dropdown's caption and arrow.
void WriteSliderParts(MeshWriter& writer, const Slider& slider, const PixelRect& rect, float pixelsPerUnit, Color tint,
                      float alpha);
void WriteDropdownCaption(MeshWriter& writer, const Dropdown& dropdown, const PixelRect& rect, float pixelsPerUnit,
                          Color tint, float alpha);
// An open dropdown's list of options, the chosen one and the one under the pointer marked.
void WriteDropdownList(MeshWriter& writer, const Dropdown& dropdown, const CanvasFrame& frame, float alpha);

}  // namespace engine::render
