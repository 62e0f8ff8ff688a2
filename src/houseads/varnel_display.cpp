// The shows and teardown of the house-ad controller: each show checks its switch and ready flag,
// decodes the prepared project's cached pictures into the controller's textures, fills the type's
// view (reused, or made from its template) and asks for the next project of the type.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/image_decoder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "foundation/shared_utils.h"
#include "houseads/varnel_ads.h"
#include "houseads/varnel_type_slot.h"
#include "houseads/views/varnel_ads_banner.h"
#include "houseads/views/varnel_ads_icon.h"
#include "houseads/views/varnel_ads_interstitial.h"
#include "houseads/views/varnel_ads_interstitial_video.h"
#include "houseads/views/varnel_ads_native.h"
#include "houseads/views/varnel_ads_native_video.h"
#include "houseads/views/varnel_ads_video.h"

namespace hunt {
namespace {

// The root that holds the views laid into a screen (all but the interstitials, whose templates
// are full-screen canvases of their own): over the scenes' canvases, under the menus' panels.
constexpr std::string_view kViewLayerName = "VarnelAdsCanvas";
constexpr int kViewLayerOrder = 40;

constexpr std::string_view kGateClosed = "Cannot show interstitial before 30 seconds !";

// adData[list[position]], or null when the position does not name an entry.
const AdData* PreparedProject(const std::vector<AdData>& adData, const std::vector<int32_t>& list, int32_t position) {
  if (position < 0 || static_cast<size_t>(position) >= list.size()) return nullptr;
  const int32_t index = list[static_cast<size_t>(position)];
  if (index < 0 || static_cast<size_t>(index) >= adData.size()) return nullptr;
  return &adData[static_cast<size_t>(index)];
}

int32_t PreparedIndex(const std::vector<int32_t>& list, int32_t position) {
  return position >= 0 && static_cast<size_t>(position) < list.size() ? list[static_cast<size_t>(position)] : -1;
}

// The cache path of the creative the project has prepared, when the file is there.
std::optional<std::string> ExistingFile(const AdData& project, Creative creative) {
  auto link = PreparedLink(project, creative);
  if (!link) return std::nullopt;
  auto path = VarnelAds::CachePath(*link);
  if (!path || !VarnelAds::FileExists(*path)) return std::nullopt;
  return path;
}

// The picture at `path` as a new texture; null, said in a log line, when it does not decode.
std::shared_ptr<engine::Texture2D> DecodeCreative(const std::string& path, std::string_view adName) {
  std::string error;
  auto texture = engine::LoadImageFile(path, error);
  if (!texture) {
    engine::Debug::LogWarning(
        fmt::format("{} Ad not shown: the cached picture {} cannot be decoded ({}).", adName, path, error));
  }
  return texture;
}

// The project's icon and picture decoded into `iconTexture` and `picture` (the show released
// them already); false when either file is missing or does not decode.
bool DecodeIconAndPicture(const AdData& project, std::shared_ptr<engine::Texture2D>& iconTexture,
                          std::shared_ptr<engine::Texture2D>& picture, std::string_view adName) {
  auto iconFile = ExistingFile(project, Creative::Icon);
  auto pictureFile = ExistingFile(project, Creative::InterstitialImage);
  if (!iconFile || !pictureFile) return false;
  iconTexture = DecodeCreative(*iconFile, adName);
  picture = iconTexture ? DecodeCreative(*pictureFile, adName) : nullptr;
  return picture != nullptr;
}

// The gate, then the type's switch and ready flag, of an interstitial show; false, logged, when
// it may not show now.
bool InterstitialMayShow(const HouseAdHost* host, AdTypes adType, bool ready, std::string_view refusal) {
  if (!host || !host->InterstitialGateOpen()) {
    SharedUtils::ShowMessage_BK(kGateClosed);
    return false;
  }
  if (!host->HouseAdEnabled(adType) || !ready) {
    SharedUtils::ShowWarning_BK(refusal);
    return false;
  }
  return true;
}

// The view layer of the loaded scene, made when the scene has none yet; it goes with the scene.
engine::Transform* ViewLayer() {
  for (auto& root : engine::World::Get().roots()) {
    if (root->name == kViewLayerName && !root->isPersistent() && root->IsAlive() &&
        root->GetComponent<engine::Canvas>()) {
      return &root->transform();
    }
  }
  auto* layer = engine::GameObject::Create(std::string(kViewLayerName));
  layer->AddComponent<engine::Canvas>()->sortingOrder = kViewLayerOrder;
  auto* scaler = layer->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution =
      SharedUtils::GameOrientation == Orientation::Portrait ? engine::Vector2{1080, 1920} : engine::Vector2{1920, 1080};
  layer->AddComponent<engine::RectTransform>()->StretchFull();
  return &layer->transform();
}

// A new view from the type's template, under `parent` (null: a root object); null, logged, when
// the template is missing or does not carry the view.
template <class View>
View* CreateView(const std::string& templatePath, engine::Transform* parent) {
  if (templatePath.empty()) return nullptr;  // said once when the templates were looked up
  auto* object = engine::Resources::Instantiate(templatePath, parent);
  if (!object) return nullptr;
  auto* view = object->GetComponent<View>();
  if (!view) {
    engine::Debug::LogError(fmt::format("House-ad template \"{}\" has no view on its root.", templatePath));
    engine::DestroyImmediate(object);
  }
  return view;
}

// The live view of a type, or a new one laid into the screen.
template <class View>
View* ReuseOrCreate(engine::Ref<View>& live, const std::string& templatePath) {
  if (auto* view = live.Get()) return view;
  View* view = CreateView<View>(templatePath, ViewLayer());
  live = view;
  return view;
}

// Every live view of a type goes, each video player's render target released first.
template <class View>
void DestroyViews(engine::Ref<View>& live) {
  for (auto* view : engine::FindObjectsOfType<View>(true)) {
    if constexpr (requires { view->player; }) {
      if (auto* player = view->player.Get()) player->Release();
    }
    engine::Destroy(&view->gameObject());
  }
  // Destroyed at the frame's end: a show later in this frame makes a new one.
  live.Reset();
}

}  // namespace

void VarnelAds::ShowIconAd() {
  if (!host_ || !host_->HouseAdEnabled(AdTypes::ICON) || !isIconAdReady) {
    SharedUtils::ShowWarning_BK("Icon Ad either not enabled or not ready!");
    return;
  }
  const AdData* project = PreparedProject(adData, IconAds, currentIcon);
  auto iconFile = project ? ExistingFile(*project, Creative::Icon) : std::nullopt;
  if (!iconFile) return;
  icon.reset();
  icon = DecodeCreative(*iconFile, "Icon");
  if (!icon) return;
  auto* view = ReuseOrCreate(iconView_, TemplatePath(AdTypes::ICON));
  if (!view) return;
  view->CreateAd(this, project->name.value_or(""), project->downloadLink.value_or(""));
  RequestIconAd();
}

void VarnelAds::ShowBannerAd() {
  if (!host_ || !host_->HouseAdEnabled(AdTypes::BANNER) || !isBannerAdReady) {
    SharedUtils::ShowWarning_BK("Banner Ad either not enabled or not ready!");
    return;
  }
  bannerIcon.reset();
  const AdData* project = PreparedProject(adData, BannerAds, currentBanner);
  auto iconFile = project ? ExistingFile(*project, Creative::Icon) : std::nullopt;
  if (!iconFile) return;
  bannerIcon = DecodeCreative(*iconFile, "Banner");
  if (!bannerIcon) return;
  auto* view = ReuseOrCreate(bannerView_, TemplatePath(AdTypes::BANNER));
  if (!view) return;
  view->_varnelAds = this;
  view->CreateAd(bannerIcon, project->name.value_or(""), GetPromoText(PreparedIndex(BannerAds, currentBanner)),
                 project->downloadLink.value_or(""));
  RequestBanneAd();
}

bool VarnelAds::ShowInterstitialAd() {
  if (!InterstitialMayShow(host_, AdTypes::INTERSTITIAL, isInterstitialAdReady,
                           "Interstitial Ad either not enabled or not ready!")) {
    return false;
  }
  interstitialIcon.reset();
  interstitialAdImage.reset();
  const AdData* project = PreparedProject(adData, InterstitialAds, currentInterstitial);
  if (!project || !DecodeIconAndPicture(*project, interstitialIcon, interstitialAdImage, "Interstitial")) return false;
  // A new full-screen view for every show; closing one closes them all.
  auto* view = CreateView<VarnelAdsInterstitial>(TemplatePath(AdTypes::INTERSTITIAL), nullptr);
  if (!view) return false;
  interstitialView_ = view;
  view->CreateAd(project->name.value_or(""), GetPromoText(PreparedIndex(InterstitialAds, currentInterstitial)),
                 project->downloadLink.value_or(""), this);
  RequestInterstitialAd();
  return true;
}

bool VarnelAds::ShowInterstitialVideoAd() {
  if (!InterstitialMayShow(host_, AdTypes::INTERSTITIALVIDEO, isInterstitialVideoAdReady,
                           "Interstitial Video Ad either not enabled or not ready!")) {
    return false;
  }
  interstitialIcon.reset();
  interstitialAdImage.reset();
  const AdData* project = PreparedProject(adData, InterstitialVideoAds, currentInterstitialVideo);
  auto videoFile = project ? ExistingFile(*project, Creative::InterstitialVideo) : std::nullopt;
  if (!videoFile || !DecodeIconAndPicture(*project, interstitialIcon, interstitialAdImage, "Interstitial Video")) {
    return false;
  }
  auto* view = CreateView<VarnelAdsInterstitialVideo>(TemplatePath(AdTypes::INTERSTITIALVIDEO), nullptr);
  if (!view) return false;
  interstitialVideoView_ = view;
  view->CreateAd(project->name.value_or(""),
                 GetPromoText(PreparedIndex(InterstitialVideoAds, currentInterstitialVideo)),
                 project->downloadLink.value_or(""), *videoFile, this);
  RequestInterstitialVideoAd();
  return true;
}

void VarnelAds::ShowVideoAd() { ShowVideo(std::nullopt); }

void VarnelAds::ShowVideoWithPosition(float PosX, float PosY) { ShowVideo(std::array{PosX, PosY}); }

void VarnelAds::DropPendingVideoShow() { OnVideoAdReady.Remove(this, &VarnelAds::ShowVideoAd); }

void VarnelAds::ShowVideo(std::optional<std::array<float, 2>> position) {
  // At most one show waits for a video.
  DropPendingVideoShow();
  if (!host_ || !host_->HouseAdEnabled(AdTypes::VIDEO)) {
    SharedUtils::ShowWarning_BK(position ? "Video Ad not enabled !" : "Video Ad either not enabled or not ready!");
    return;
  }
  const AdData* project = isVideoAdReady ? PreparedProject(adData, VideoAds, currentVideo) : nullptr;
  auto videoFile = project ? ExistingFile(*project, Creative::Video) : std::nullopt;
  if (!videoFile) {
    // The waiting show comes unplaced, whoever asked.
    OnVideoAdReady.Add(this, &VarnelAds::ShowVideoAd);
    if (!isVideoAdReady) SharedUtils::ShowWarning_BK("Video Ad not ready yet!");
    return;
  }
  auto* view = ReuseOrCreate(videoView_, TemplatePath(AdTypes::VIDEO));
  if (!view) return;
  if (position) {
    view->CreateAdWithPosition((*position)[0], (*position)[1], *videoFile, project->name.value_or(""),
                               project->downloadLink.value_or(""), this);
  } else {
    view->CreateAd(*videoFile, project->name.value_or(""), project->downloadLink.value_or(""), this);
  }
  DropPendingVideoShow();
  RequestVideoAd();
}

bool VarnelAds::ShowNativeAd() { return ShowNative(std::nullopt); }

bool VarnelAds::ShowNativeAdWithPosition(float PosX, float PosY) { return ShowNative(std::array{PosX, PosY}); }

bool VarnelAds::ShowNative(std::optional<std::array<float, 2>> position) {
  if (!host_ || !host_->HouseAdEnabled(AdTypes::NATIVE) || !isNativeAdReady) {
    SharedUtils::ShowWarning_BK("Native Ad either not enabled or not ready!");
    return false;
  }
  nativeIcon.reset();
  nativeAdImage.reset();
  const AdData* project = PreparedProject(adData, NativeAds, currentNative);
  if (!project || !DecodeIconAndPicture(*project, nativeIcon, nativeAdImage, "Native")) return false;
  auto* view = ReuseOrCreate(nativeView_, TemplatePath(AdTypes::NATIVE));
  if (!view) return false;
  std::string promo = GetPromoText(PreparedIndex(NativeAds, currentNative));
  if (position) {
    view->CreateAdWithPosition(this, (*position)[0], (*position)[1], project->name.value_or(""), std::move(promo),
                               project->downloadLink.value_or(""));
  } else {
    view->CreateAd(this, project->name.value_or(""), std::move(promo), project->downloadLink.value_or(""));
  }
  RequestNativeAd();
  return true;
}

bool VarnelAds::ShowNativeVideoAd() {
  if (!host_ || !host_->HouseAdEnabled(AdTypes::NATIVEVIDEO) || !isNativeVideoAdReady) {
    SharedUtils::ShowWarning_BK("Native Video Ad either not enabled or not ready!");
    return false;
  }
  nativeIcon.reset();
  const AdData* project = PreparedProject(adData, NativeVideoAds, currentNativeVideo);
  if (!project) return false;
  auto iconFile = ExistingFile(*project, Creative::Icon);
  auto videoFile = ExistingFile(*project, Creative::InterstitialVideo);
  if (!iconFile || !videoFile) return false;
  nativeIcon = DecodeCreative(*iconFile, "Native Video");
  if (!nativeIcon) return false;
  auto* view = ReuseOrCreate(nativeVideoView_, TemplatePath(AdTypes::NATIVEVIDEO));
  if (!view) return false;
  view->CreateAd(this, project->name.value_or(""), GetPromoText(PreparedIndex(NativeVideoAds, currentNativeVideo)),
                 *videoFile, project->downloadLink.value_or(""));
  RequestNativeVideoAd();
  return true;
}

void VarnelAds::DestroyAd(AdTypes adType) {
  switch (adType) {
    case AdTypes::ICON:
      DestroyViews(iconView_);
      icon.reset();
      break;
    case AdTypes::BANNER:
      DestroyViews(bannerView_);
      bannerIcon.reset();
      break;
    case AdTypes::INTERSTITIAL:
      DestroyViews(interstitialView_);
      interstitialIcon.reset();
      interstitialAdImage.reset();
      break;
    case AdTypes::INTERSTITIALVIDEO:
      DestroyViews(interstitialVideoView_);
      interstitialIcon.reset();
      interstitialAdImage.reset();
      break;
    case AdTypes::NATIVE:
      DestroyViews(nativeView_);
      nativeIcon.reset();
      nativeAdImage.reset();
      break;
    case AdTypes::NATIVEVIDEO:
      DestroyViews(nativeVideoView_);
      nativeIcon.reset();
      nativeAdImage.reset();
      break;
    case AdTypes::VIDEO:
      DropPendingVideoShow();
      DestroyViews(videoView_);
      break;
    default:
      break;
  }
}

void VarnelAds::OnSceneChanged(std::string, std::string next) {
  if (next == "MainMenu") return;
  DropPendingVideoShow();
}

}  // namespace hunt
