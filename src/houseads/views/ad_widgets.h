#pragma once

// The widgets of a house-ad view, filled in by its template (content); code only reads them.

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace hunt {

// The icon view's widgets.
struct IconData {
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::RawImage> Icon;
  engine::Ref<engine::Image> RateStarsFill;  // filled image: the star bar
  engine::Ref<engine::Text> RateStarsValue;
  engine::Ref<engine::Button> DownloadBtn;
};

// The widgets of every other view but the video view.
struct VarnelAdData {
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> PromoText;
  engine::Ref<engine::RawImage> Icon;
  engine::Ref<engine::RawImage> AdBG;
  engine::Ref<engine::RawImage> AdImage;  // main picture or the video surface
  engine::Ref<engine::Image> RateStarsFill;
  engine::Ref<engine::Text> RateStarsValue;
  engine::Ref<engine::Button> CloseBtn;
  engine::Ref<engine::Image> CloseFill;  // close countdown or video progress
  engine::Ref<engine::Button> DownloadBtn;
};

}  // namespace hunt
