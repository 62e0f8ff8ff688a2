/*
 * Registers the house-ad builders as templates, one path for each pair of builder and layout, and
 * installs the hook that adds VarnelAds to an object. No ad is built here: a builder runs when its
 * template is called with a parent.
 */
#include "content/templates/house_ads.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "content/templates/house_ads_widgets.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "houseads/varnel_ads.h"
#include "mediation/brokett.h"

namespace hunt::content {
namespace {

using house_ads::Layout;
using Builder = engine::GameObject* (*)(engine::Transform*, Layout);

struct Template {
  const char* name;
  Builder build;
};

// The names become the last part of the resource paths, so a rename must be matched wherever a
// path is used.
constexpr std::array kTemplates{
    Template{"IconAd", &house_ads::BuildIconAd},
    Template{"BannerAd", &house_ads::BuildBannerAd},
    Template{"InterstitialAd", &house_ads::BuildInterstitialAd},
    Template{"InterstitialVideoAd", &house_ads::BuildInterstitialVideoAd},
    Template{"NativeAd", &house_ads::BuildNativeAd},
    Template{"NativeVideoAd", &house_ads::BuildNativeVideoAd},
    Template{"VideoAd", &house_ads::BuildVideoAd},
};

}  // namespace

void RegisterHouseAds() {
  for (const auto& entry : kTemplates) {
    for (Layout layout : {Layout::Landscape, Layout::Portrait}) {
      std::string path = fmt::format("Varnel/Brokett/VarnelAds/Prefabs/{}/{}",
                                     layout == Layout::Portrait ? "Portrait" : "Landscape", entry.name);
      // The builder and the layout are copied into the lambda, since it is kept after both loop
      // variables are gone.
      engine::Resources::RegisterTemplate(
          std::move(path), [build = entry.build, layout](engine::Transform* parent) { return build(parent, layout); });
    }
  }
  // Cross-promotion runs on the mediation controller's object.
  Brokett::AttachHouseAds = [](engine::GameObject& object) -> engine::Component* {
    return object.AddComponent<VarnelAds>();
  };
}

}  // namespace hunt::content
