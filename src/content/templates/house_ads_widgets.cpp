/*
 * Makes the small widgets that the house-ad builders share, as thin layers over the UI factory
 * that set colour, fill and tap behaviour. The builders store many of the returned pointers in a
 * view, which can then change the widgets' content. The star picture is drawn from a distance
 * field on first use and then shared by the dim and the gold bar of the ratings.
 */
#include "content/templates/house_ads_widgets.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "content/procedural/shape_raster.h"
#include "content/procedural/ui_sprites.h"
#include "content/ui_factory.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

namespace hunt::content::house_ads {
namespace {

constexpr int kStarCount = 5;
constexpr int kStarCell = 64;

// Five stars side by side, white on clear: drawn dim for the empty bar and filled gold over it.
const std::shared_ptr<engine::Texture2D>& StarStrip() {
  static const auto strip = [] {
    DistanceField stars = [](float x, float y) {
      float nearest = 1e9f;
      for (int star = 0; star < kStarCount; ++star) {
        // Centres the row on zero: star 0 lies at (0 - 2) * 64 = -128 and star 4 at 128.
        float centre = (static_cast<float>(star) - (kStarCount - 1) / 2.0f) * kStarCell;
        engine::Vector2 corners[10];
        for (int i = 0; i < 10; ++i) {
          // Even corners are tips at 29, odd ones are notches at 12. Ten steps of 36 degrees go
          // once round, starting with a tip at 90 degrees.
          float radius = i % 2 == 0 ? 29.0f : 12.0f;
          float angle = std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
          corners[i] = {centre + radius * std::cos(angle), radius * std::sin(angle) - 2};
        }
        // Taking 1 off the distance grows the star by one unit and rounds its corners.
        nearest = Union(nearest, PolygonDistance(x, y, corners, 10) - 1);
      }
      return nearest;
    };
    return RasterizeMask("HouseAds/Stars", kStarCount * kStarCell, kStarCell, stars);
  }();
  return strip;
}

}  // namespace

engine::Text* AddLabel(engine::GameObject* object, int font_size, engine::TextAnchor alignment, engine::Color color) {
  auto* label = AddText(object, "", font_size, color);
  label->alignment = alignment;
  // Shrinks long text to fit, from the requested size down to 12, so a long game name can stay in
  // its box.
  label->bestFit = true;
  label->resizeTextMinSize = 12;
  label->resizeTextMaxSize = font_size;
  return label;
}

engine::RawImage* AddPicture(engine::GameObject* object, engine::Color color) {
  auto* picture = AddRawImage(object);
  picture->color = color;
  picture->raycastTarget = false;
  return picture;
}

Rating AddRating(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 offset, float star_width) {
  // The strip is five square cells, so its height is a fifth of its width. For a width of 150 the
  // row is 300 by 30, with the stars in its left half and a 135 by 42 count box in the right.
  float star_height = star_width / kStarCount;
  auto* row = MakeRect("Rating", parent, anchor, {star_width * 2, star_height}, offset);
  auto* empty = MakeRect("RateStars", &row->transform(), {0.25f, 0.5f}, {star_width, star_height});
  auto* track = AddImage(empty, engine::palette::kOutline);
  track->sprite = StarStrip();
  track->raycastTarget = false;

  Rating rating;
  // Stretched over the dim stars, so where the gold bar is cut off on the right the dim ones show
  // in the same places.
  auto* fill = MakeStretched("RateStarsFill", &empty->transform());
  rating.stars = AddImage(fill, engine::palette::kGold);
  rating.stars->sprite = StarStrip();
  rating.stars->type = engine::Image::Type::Filled;
  rating.stars->fillMethod = engine::Image::FillMethod::Horizontal;
  rating.stars->fillOrigin = 0;
  rating.stars->raycastTarget = false;
  // 0.9 of five stars shows four and a half until another amount is set.
  rating.stars->SetFillAmount(0.9f);

  auto* count = MakeRect("RateStarsValue", &row->transform(), {0.75f, 0.5f}, {star_width * 0.9f, star_height * 1.4f});
  rating.count = AddLabel(count, static_cast<int>(star_height * 1.1f), engine::TextAnchor::MiddleLeft,
                          engine::palette::kTextMuted);
  return rating;
}

engine::Button* MakeDownloadButton(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 size,
                                   engine::Vector2 offset) {
  // The view sets the action on every fill.
  auto* button = MakeButton("DownloadBtn", parent, "Install", anchor, size, [] {});
  auto& rect = *button->GetComponent<engine::RectTransform>();
  rect.anchoredPosition = offset;
  if (auto* face = button->GetComponent<engine::Image>()) face->color = engine::palette::kAccent;
  return button;
}

engine::Button* MakeCloseButton(engine::Transform* parent, engine::Vector2 anchor, float side, engine::Vector2 offset,
                                std::function<void()> on_click) {
  auto* button = MakeButton("CloseBtn", parent, "X", anchor, {side, side}, std::move(on_click));
  button->GetComponent<engine::RectTransform>()->anchoredPosition = offset;
  if (auto* face = button->GetComponent<engine::Image>()) {
    face->sprite = SpriteOf(UiSprite::Disc);
    face->type = engine::Image::Type::Simple;
    face->color = engine::palette::kSurface;
  }
  return button;
}

engine::Image* AddRadialFill(engine::GameObject* object) {
  // A whole disc, not a ring: the interstitial puts it behind a smaller close button, so just the
  // rim shows. With sides of 104 and 88 the rim is 8 wide.
  auto* ring = AddSprite(object, UiSprite::Disc, engine::palette::kAccent);
  ring->type = engine::Image::Type::Filled;
  ring->fillMethod = engine::Image::FillMethod::Radial360;
  ring->fillOrigin = 2;  // from the top
  ring->raycastTarget = false;
  ring->SetFillAmount(0);
  return ring;
}

engine::Image* AddBarFill(engine::GameObject* object) {
  auto* bar = AddImage(object, engine::palette::kAccent);
  bar->type = engine::Image::Type::Filled;
  bar->fillMethod = engine::Image::FillMethod::Horizontal;
  bar->fillOrigin = 0;
  bar->raycastTarget = false;
  return bar;
}

// Sets no more than the name. The builders give the same texture to the player and to the picture
// that shows it.
std::shared_ptr<engine::Texture2D> MakeVideoSurface(const std::string& name) {
  auto surface = std::make_shared<engine::Texture2D>();
  surface->name = name;
  return surface;
}

engine::GameObject* MakeLoaderPanel(engine::Transform* parent) {
  auto* panel = MakeStretched("LoaderPanel", parent);
  // The scrim dims what is under it without taking taps itself.
  AddImage(panel, engine::palette::kScrim)->raycastTarget = false;
  auto* label = AddLabel(MakeStretched("Loading", &panel->transform()), 36, engine::TextAnchor::MiddleCenter,
                         engine::palette::kTextMuted);
  label->text = "Loading...";
  return panel;
}

}  // namespace hunt::content::house_ads
