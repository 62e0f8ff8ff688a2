#pragma once

#include <memory>

#include "engine/core/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

// A sprite, drawn whole, sliced in nine by its border (panels, buttons) or partly filled
// (progress bars, radial timers).
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  std::shared_ptr<Texture2D> sprite;  // none draws a plain rect of `color`
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;         // which edge or corner the fill starts from, per method
  bool fillClockwise = true;  // radial fills
  bool preserveAspect = false;
  // Sliced: sprite pixels per canvas unit of the border (2 draws the edges half as wide).
  float pixelsPerUnitMultiplier = 1;

  // The drawn fraction of a Filled image, always in [0, 1]; values outside are clamped.
  float fillAmount() const { return fill_amount_; }
  void SetFillAmount(float amount);

  // Sizes the rect to the sprite's pixel size (anchors collapsed to anchorMin). No effect without
  // a sprite or a RectTransform.
  void SetNativeSize();

  // fillAmount, color, sprite (its name, or null).
  void Report(nlohmann::ordered_json& fields) const override;

 private:
  float fill_amount_ = 1;
};

}  // namespace engine
