// The full-screen house ads: the interstitial and the interstitial video, each a canvas of its own
// over the game's screens, with the picture or video in the middle and the promoted game below.

#include "content/templates/house_ads_widgets.h"
#include "content/ui_factory.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/ratio_fitter.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/video/video_player.h"
#include "houseads/views/varnel_ads_interstitial.h"
#include "houseads/views/varnel_ads_interstitial_video.h"

namespace hunt::content::house_ads {
namespace {

using engine::TextAnchor;
using engine::Vector2;
namespace palette = engine::palette;

// Over the menus' panels and the fader, under the system's alert dialogues.
constexpr int kInterstitialSortingOrder = 1500;
constexpr float kCloseSide = 88;

struct Frame {
  Vector2 picture_size;
  Vector2 picture_offset;  // from the screen's centre
  Vector2 info_size;
  float info_bottom;
};

Frame FrameFor(Layout layout) {
  if (layout == Layout::Portrait) return {{1000, 562}, {0, 330}, {1000, 440}, 180};
  return {{1280, 720}, {0, 100}, {1280, 190}, 30};
}

engine::GameObject* MakeScreen(const std::string& name, engine::Transform* parent, Layout layout) {
  auto* root = engine::GameObject::Create(name, parent);
  root->AddComponent<engine::Canvas>()->sortingOrder = kInterstitialSortingOrder;
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = layout == Layout::Portrait ? Vector2{1080, 1920} : Vector2{1920, 1080};
  root->AddComponent<engine::RectTransform>()->StretchFull();
  // Takes every tap that misses the ad: the game below is not reachable while it shows.
  AddImage(MakeStretched("Backdrop", &root->transform()), {0, 0, 0, 1});
  return root;
}

// The blurred-looking backdrop and the main picture, then the promoted game's panel below it.
void BuildFace(engine::GameObject* root, const Frame& frame, Layout layout, VarnelAdData& data) {
  auto& inside = root->transform();
  auto* background = MakeStretched("AdBG", &inside);
  data.AdBG = AddPicture(background, {0.3f, 0.3f, 0.3f, 1});
  // The wide picture covers the screen whichever way it is held, unstretched.
  auto* fitter = background->AddComponent<engine::AspectRatioFitter>();
  fitter->aspectMode = engine::AspectRatioFitter::AspectMode::EnvelopeParent;
  fitter->aspectRatio = 16.0f / 9;
  data.AdImage = AddPicture(MakeRect("AdImage", &inside, {0.5f, 0.5f}, frame.picture_size, frame.picture_offset),
                            engine::Color::white());

  auto* info = MakeRect("Info", &inside, {0.5f, 0}, frame.info_size, {0, frame.info_bottom + frame.info_size.y / 2});
  AddPanel(info);
  auto& panel = info->transform();
  bool portrait = layout == Layout::Portrait;
  Vector2 icon_at = portrait ? Vector2{110, -110} : Vector2{105, 0};
  data.Icon = AddPicture(MakeRect("Icon", &panel, portrait ? Vector2{0, 1} : Vector2{0, 0.5f}, {150, 150}, icon_at));
  // Portrait: name and promo beside the icon, the rating on a row of its own; landscape: the
  // rating between the name and the promo.
  float text_width = portrait ? frame.info_size.x - 240 : frame.info_size.x - 560;
  Vector2 text_anchor = portrait ? Vector2{0, 1} : Vector2{0, 0.5f};
  float text_x = 200 + text_width / 2;
  data.Name = AddLabel(MakeRect("Name", &panel, text_anchor, {text_width, 56}, {text_x, portrait ? -66.0f : 56.0f}), 44,
                       TextAnchor::MiddleLeft);
  data.PromoText = AddLabel(MakeRect("PromoText", &panel, text_anchor, {text_width, portrait ? 80.0f : 56.0f},
                                     {text_x, portrait ? -140.0f : -52.0f}),
                            28, TextAnchor::UpperLeft, palette::kTextMuted);
  auto rating = portrait ? AddRating(&panel, {0.5f, 0}, {0, 170}, 220) : AddRating(&panel, {0, 0.5f}, {350, 6}, 150);
  data.RateStarsFill = rating.stars;
  data.RateStarsValue = rating.count;
  data.DownloadBtn = portrait ? MakeDownloadButton(&panel, {0.5f, 0}, {600, 100}, {0, 75})
                              : MakeDownloadButton(&panel, {1, 0.5f}, {280, 96}, {-170, 0});
}

Vector2 CloseOffset() { return {-30 - kCloseSide / 2, -30 - kCloseSide / 2}; }

}  // namespace

engine::GameObject* BuildInterstitialAd(engine::Transform* parent, Layout layout) {
  auto* root = MakeScreen("InterstitialAd", parent, layout);
  auto* view = root->AddComponent<VarnelAdsInterstitial>();
  auto& data = view->Components;
  BuildFace(root, FrameFor(layout), layout, data);
  // The countdown runs round the close button until it unlocks.
  data.CloseFill = AddRadialFill(
      MakeRect("CloseFill", &root->transform(), {1, 1}, {kCloseSide + 16, kCloseSide + 16}, CloseOffset()));
  data.CloseBtn = MakeCloseButton(&root->transform(), {1, 1}, kCloseSide, CloseOffset());
  return root;
}

engine::GameObject* BuildInterstitialVideoAd(engine::Transform* parent, Layout layout) {
  auto* root = MakeScreen("InterstitialVideoAd", parent, layout);
  auto* player = root->AddComponent<engine::VideoPlayer>();
  player->targetTexture = MakeVideoSurface("InterstitialVideoSurface");
  auto* view = root->AddComponent<VarnelAdsInterstitialVideo>();
  auto& data = view->Components;
  Frame frame = FrameFor(layout);
  BuildFace(root, frame, layout, data);
  data.AdBG->texture = player->targetTexture;
  data.AdImage->texture = player->targetTexture;

  auto& video = data.AdImage->transform();
  // The clip's progress runs along the video's lower edge.
  auto* progress = MakeRect("CloseFill", &video, {0.5f, 0}, {frame.picture_size.x, 10}, {0, 5});
  data.CloseFill = AddBarFill(progress);
  auto* timer = MakeRect("VideoTimer", &video, {0, 1}, {120, 64}, {30 + 60, -20 - 32});
  view->VideoTimer = AddLabel(timer, 44, TextAnchor::MiddleCenter);
  view->LoaderPanel = MakeLoaderPanel(&video);
  engine::Ref<VarnelAdsInterstitialVideo> target(view);
  auto* replay = MakeButton("ReplayButton", &video, "Replay", {0.5f, 0.5f}, {300, 100}, [target] {
    if (target) target->ReplayVideo();
  });
  view->ReplayButton = &replay->gameObject();
  replay->gameObject().SetActive(false);
  data.CloseBtn = MakeCloseButton(&root->transform(), {1, 1}, kCloseSide, CloseOffset());
  return root;
}

}  // namespace hunt::content::house_ads
