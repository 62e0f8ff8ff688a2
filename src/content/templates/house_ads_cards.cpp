// The house-ad views laid into a screen: the icon, the banner, the native ads and the video. Each
// root is the view's own rectangle, sized and anchored for the orientation.

#include "content/templates/house_ads_widgets.h"
#include "content/ui_factory.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/video/video_player.h"
#include "houseads/views/varnel_ads_banner.h"
#include "houseads/views/varnel_ads_icon.h"
#include "houseads/views/varnel_ads_native.h"
#include "houseads/views/varnel_ads_native_video.h"
#include "houseads/views/varnel_ads_video.h"

namespace hunt::content::house_ads {
namespace {

using engine::TextAnchor;
using engine::Vector2;
namespace palette = engine::palette;

// The offset runs from the anchor to the card's centre, which is why callers add half the size to
// a margin.
engine::GameObject* MakeCard(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 size,
                             Vector2 offset) {
  auto* card = MakeRect(name, parent, anchor, size, offset);
  AddPanel(card);
  return card;
}

// The fields of a native card (the plain one and the video one), drawn the same way.
struct NativeWidgets {
  VarnelAdData data;
  engine::RawImage* picture = nullptr;
};

// Adds the widgets to the card and hands back the pointers for the caller to store in its view.
// The picture is also returned on its own, so that the video card can give it a texture.
NativeWidgets BuildNativeCard(engine::GameObject* card, Vector2 size) {
  auto& inside = card->transform();
  NativeWidgets widgets;
  auto& data = widgets.data;
  auto* background = MakeStretched("AdBG", &inside);
  data.AdBG = AddPicture(background, palette::kSurface);
  float picture_width = size.x - 40;
  // Keeps the picture at 16:9 with a margin of 20: a 960 wide card gets 920 by 517.5, which leaves
  // 162.5 of its 700 height for the row below.
  float picture_height = picture_width * 9 / 16;
  auto* picture =
      MakeRect("AdImage", &inside, {0.5f, 1}, {picture_width, picture_height}, {0, -20 - picture_height / 2});
  widgets.picture = AddPicture(picture);
  data.AdImage = widgets.picture;
  data.Icon = AddPicture(MakeRect("Icon", &inside, {0, 0}, {104, 104}, {80, 82}));
  // The text starts 150 from the left, past the icon's right edge at 132. At width 960 it is 440
  // wide and ends at 590, short of the rating row that starts at 660.
  data.Name = AddLabel(MakeRect("Name", &inside, {0, 0}, {size.x - 520, 44}, {150 + (size.x - 520) / 2, 112}), 32,
                       TextAnchor::MiddleLeft);
  data.PromoText = AddLabel(MakeRect("PromoText", &inside, {0, 0}, {size.x - 520, 56}, {150 + (size.x - 520) / 2, 56}),
                            22, TextAnchor::UpperLeft, palette::kTextMuted);
  auto rating = AddRating(&inside, {1, 0}, {-150, 126}, 150);
  data.RateStarsFill = rating.stars;
  data.RateStarsValue = rating.count;
  data.DownloadBtn = MakeDownloadButton(&inside, {1, 0}, {240, 72}, {-150, 62});
  return widgets;
}

Vector2 NativeSize(Layout layout) { return layout == Layout::Portrait ? Vector2{960, 700} : Vector2{900, 660}; }

}  // namespace

engine::GameObject* BuildIconAd(engine::Transform* parent, Layout layout) {
  Vector2 size{250, 340};
  // The card's left edge sits 40 in. Its top edge is 260 down in portrait and 170 in landscape:
  // -260 - 340 / 2 puts the portrait centre at -430.
  Vector2 offset = layout == Layout::Portrait ? Vector2{40 + size.x / 2, -260 - size.y / 2}
                                              : Vector2{40 + size.x / 2, -170 - size.y / 2};
  auto* card = MakeCard("IconAd", parent, {0, 1}, size, offset);
  auto& inside = card->transform();
  auto* view = card->AddComponent<VarnelAdsIcon>();
  auto& data = view->Components;
  // Measured down from the top, the icon ends at 210, the name spans 218 to 254 and the stars 255
  // to 277; the button, placed from the bottom, begins at 282. A taller row here needs a taller
  // card.
  data.Icon = AddPicture(MakeRect("Icon", &inside, {0.5f, 1}, {190, 190}, {0, -20 - 95}));
  data.Name = AddLabel(MakeRect("Name", &inside, {0.5f, 1}, {226, 36}, {0, -236}), 26, TextAnchor::MiddleCenter);
  auto rating = AddRating(&inside, {0.5f, 1}, {0, -266}, 110);
  data.RateStarsFill = rating.stars;
  data.RateStarsValue = rating.count;
  data.DownloadBtn = MakeDownloadButton(&inside, {0.5f, 0}, {210, 48}, {0, 34});
  return card;
}

engine::GameObject* BuildBannerAd(engine::Transform* parent, Layout layout) {
  Vector2 size = layout == Layout::Portrait ? Vector2{1020, 160} : Vector2{1160, 150};
  auto* card = MakeCard("BannerAd", parent, {0.5f, 0}, size, {0, 20 + size.y / 2});
  auto& inside = card->transform();
  auto* view = card->AddComponent<VarnelAdsBanner>();
  auto& data = view->Components;
  data.Icon = AddPicture(MakeRect("Icon", &inside, {0, 0.5f}, {116, 116}, {20 + 58, 0}));
  // The 700 covers the icon on the left and the rating, button and gaps on the right. A portrait
  // banner has 320 for text, from 156 to 476, and the rating row starts at 490.
  float text_width = size.x - 700;
  data.Name = AddLabel(MakeRect("Name", &inside, {0, 0.5f}, {text_width, 44}, {156 + text_width / 2, 32}), 32,
                       TextAnchor::MiddleLeft);
  data.PromoText = AddLabel(MakeRect("PromoText", &inside, {0, 0.5f}, {text_width, 56}, {156 + text_width / 2, -22}),
                            22, TextAnchor::UpperLeft, palette::kTextMuted);
  auto rating = AddRating(&inside, {1, 0.5f}, {-400, 0}, 130);
  data.RateStarsFill = rating.stars;
  data.RateStarsValue = rating.count;
  data.DownloadBtn = MakeDownloadButton(&inside, {1, 0.5f}, {210, 72}, {-150, 0});
  engine::Ref<VarnelAdsBanner> target(view);
  // The button is 40 wide and its centre lies 14 inside the corner, so it overhangs the card's
  // edges by 6. The Ref check drops a tap that comes when the view is gone.
  data.CloseBtn = MakeCloseButton(&inside, {1, 1}, 40, {-14, -14}, [target] {
    if (target) target->CloseInterstitial();
  });
  return card;
}

engine::GameObject* BuildNativeAd(engine::Transform* parent, Layout layout) {
  Vector2 size = NativeSize(layout);
  auto* card = MakeCard("NativeAd", parent, {0.5f, 0.5f}, size, {});
  auto* view = card->AddComponent<VarnelAdsNative>();
  view->Components = BuildNativeCard(card, size).data;
  return card;
}

engine::GameObject* BuildNativeVideoAd(engine::Transform* parent, Layout layout) {
  Vector2 size = NativeSize(layout);
  auto* card = MakeCard("NativeVideoAd", parent, {0.5f, 0.5f}, size, {});
  auto* player = card->AddComponent<engine::VideoPlayer>();
  player->targetTexture = MakeVideoSurface("NativeVideoSurface");
  auto* view = card->AddComponent<VarnelAdsNativeVideo>();
  auto widgets = BuildNativeCard(card, size);
  // The picture and the player share one texture, so what the player draws there appears on the
  // card. The white tint keeps the video's own colours.
  widgets.picture->texture = player->targetTexture;
  widgets.picture->color = engine::Color::white();
  view->Components = widgets.data;
  // A child of the picture, so the loading notice covers the video and leaves the text and button
  // in view.
  view->LoaderPanel = MakeLoaderPanel(&widgets.picture->transform());
  return card;
}

engine::GameObject* BuildVideoAd(engine::Transform* parent, Layout layout) {
  // A card beside the menu's buttons rather than over them: right of centre in landscape, below the
  // title in portrait.
  bool portrait = layout == Layout::Portrait;
  Vector2 size = portrait ? Vector2{760, 560} : Vector2{560, 420};
  // In landscape the card hangs from the right edge: -20 - 560 / 2 puts its centre at -300 and
  // leaves a margin of 20.
  auto* card = portrait ? MakeCard("VideoAd", parent, {0.5f, 0.5f}, size, {0, 80})
                        : MakeCard("VideoAd", parent, {1, 0.5f}, size, {-20 - size.x / 2, 20});
  auto& inside = card->transform();
  auto* player = card->AddComponent<engine::VideoPlayer>();
  player->targetTexture = MakeVideoSurface("VideoSurface");
  auto* view = card->AddComponent<VarnelAdsVideo>();
  float surface_width = size.x - 40;
  float surface_height = surface_width * 9 / 16;
  auto* surface = AddPicture(
      MakeRect("VideoSurface", &inside, {0.5f, 1}, {surface_width, surface_height}, {0, -20 - surface_height / 2}),
      engine::Color::white());
  surface->texture = player->targetTexture;
  // The 340 kept back is 20 on the left, 270 for the button and its margin, and a gap of 50. The
  // landscape card leaves 220 for the name.
  view->AppName = AddLabel(MakeRect("AppName", &inside, {0, 0}, {size.x - 340, 60}, {20 + (size.x - 340) / 2, 66}), 36,
                           TextAnchor::MiddleLeft);
  MakeDownloadButton(&inside, {1, 0}, {240, 72}, {-150, 66});
  return card;
}

}  // namespace hunt::content::house_ads
