#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/mesh_writer.h"
#include "engine/render/text_layout.h"

namespace engine {
class Image;
class RawImage;
}  // namespace engine

namespace engine::render {

// What fills a shape: a texture mapped over the unit square (s right, t up) or, for solid
// shapes, one fixed texture coordinate of a white texel.
struct Paint {
  std::shared_ptr<const Texture2D> texture;  // drawn from (the shared atlas for packed sprites)
  const Texture2D* source = nullptr;         // the sprite itself: its size and border
  bool solid = false;
  float u0 = 0, u1 = 1;         // at s = 0 and s = 1
  float vBottom = 1, vTop = 0;  // at t = 0 and t = 1
  MeshPoint At(const PixelRect& rect, float s, float t) const;
};

// A paint of plain colour through the shared atlas's white block.
Paint SolidPaint();
// A whole texture (from the shared atlas when it is packed there), or solid paint without one.
Paint TexturePaint(const std::shared_ptr<const Texture2D>& texture);

// An image in `rect` (window pixels): simple, sliced by its sprite's border, or filled by its
// method, origin and amount (a bordered sprite filled along its length stays sliced, so a bar keeps
// its ends); preserveAspect fits a simple or filled sprite inside the rect.
void WriteImage(MeshWriter& writer, const Image& image, PixelRect rect, float pixelsPerUnit, Color color);
void WriteRawImage(MeshWriter& writer, const RawImage& image, const PixelRect& rect, Color color);

// A rect, or a nine-part sliced rect when the paint's texture has a border (`borderScale` window
// pixels per texture pixel of border).
void WriteSliced(MeshWriter& writer, const Paint& paint, const PixelRect& rect, float borderScale, Color color);
void WriteRect(MeshWriter& writer, const Paint& paint, const PixelRect& rect, Color color);
// Only the part of the sliced rect inside `keep` (a bar's filled length); the paint must have a
// bordered texture.
void WriteSlicedPart(MeshWriter& writer, const Paint& paint, const PixelRect& rect, float borderScale, Color color,
                     const PixelRect& keep);

}  // namespace engine::render
