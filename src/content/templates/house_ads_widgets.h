#pragma once

// The pieces the house-ad templates are made of, in the game's look: card panels, pictures, the
// star rating, the install and close buttons, the video surface and its loader.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/texture.h"
#include "engine/render/palette.h"
#include "engine/ui/text.h"

namespace engine {
class Button;
class Image;
class RawImage;
}  // namespace engine

namespace hunt::content::house_ads {

// Which way the screen is held; the templates differ only in layout.
enum class Layout { Landscape, Portrait };

// The template builders, one per view, each making its root under `parent`.
engine::GameObject* BuildIconAd(engine::Transform* parent, Layout layout);
engine::GameObject* BuildBannerAd(engine::Transform* parent, Layout layout);
engine::GameObject* BuildNativeAd(engine::Transform* parent, Layout layout);
engine::GameObject* BuildNativeVideoAd(engine::Transform* parent, Layout layout);
engine::GameObject* BuildVideoAd(engine::Transform* parent, Layout layout);
engine::GameObject* BuildInterstitialAd(engine::Transform* parent, Layout layout);
engine::GameObject* BuildInterstitialVideoAd(engine::Transform* parent, Layout layout);

// A label in `rect` of its parent, aligned as asked, shrinking to fit.
engine::Text* AddLabel(engine::GameObject* object, int font_size, engine::TextAnchor alignment,
                       engine::Color color = engine::palette::kText);
// A picture frame for a texture the view sets; plain `color` until then.
engine::RawImage* AddPicture(engine::GameObject* object, engine::Color color = engine::palette::kSurfaceRaised);

// The star bar and the review count beside it, at `anchor` of `parent` with its centre `offset`.
struct Rating {
  engine::Image* stars = nullptr;
  engine::Text* count = nullptr;
};
Rating AddRating(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 offset, float star_width);

// The blaze-orange install button (its action is set by the view on every fill).
engine::Button* MakeDownloadButton(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 size,
                                   engine::Vector2 offset = {});
// A round "X" button; `on_click` for a close the template wires itself (the view sets its own).
engine::Button* MakeCloseButton(
    engine::Transform* parent, engine::Vector2 anchor, float side, engine::Vector2 offset,
    std::function<void()> on_click = [] {});
// A filled image: a radial ring that runs round the close button, or a bar along a video.
engine::Image* AddRadialFill(engine::GameObject* object);
engine::Image* AddBarFill(engine::GameObject* object);

// A texture for a video player to draw into, shown by the picture that holds it.
std::shared_ptr<engine::Texture2D> MakeVideoSurface(const std::string& name);
// The panel that covers a video while it prepares.
engine::GameObject* MakeLoaderPanel(engine::Transform* parent);

}  // namespace hunt::content::house_ads
