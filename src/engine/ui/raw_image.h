#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

// A texture drawn as is (downloaded pictures, video frames).
class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture2D> texture;  // none draws a plain rect of `color`
  // The part of the texture shown, in texture coordinates (0..1).
  Rect uvRect{0, 0, 1, 1};

  // texture (its name, or null), color, uvRect.
  void Report(nlohmann::ordered_json& fields) const override;
};

}  // namespace engine
