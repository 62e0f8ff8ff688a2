#pragma once

// The house-ad controller as the game runs it: on the real mediation controller (the mediation
// server out of reach, the gate timer off, every house-ad switch on), with the real templates of
// the content layer, and a catalogue whose creatives are real files the test writes into the
// temporary data folder, so every show reads and decodes them as in the game.

#include <filesystem>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/screenshot.h"
#include "engine/web/server_addresses.h"
#include "flow/trace_capture.h"
#include "foundation/shared_utils.h"
#include "houseads/varnel_ads.h"
#include "mediation/bk_settings.h"
#include "mediation/brokett.h"
#include "support/game_fixture.h"

namespace hunt::test_houseads {

namespace fs = std::filesystem;

// Clips the build makes with the ffmpeg tool: a 30 s and a 2 s test pattern.
inline const fs::path kClips = HUNTGAME_HOUSE_AD_CLIPS;

// One promoted game of the test catalogue. Its creatives are "<number>/icon.png",
// "<number>/image.png" and the clips named here, made by Catalogue().
struct Game {
  int32_t project = 0;
  std::string name;
  std::string clip = "clip_2s.mp4";  // the video and the interstitial video
};

class HouseAdsTest : public test_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    SharedUtils::EnableLogs = true;
    was_headless_ = engine::Application::isHeadless();
    // Store links are traced, not handed to a browser.
    engine::Application::SetHeadless(true);
    content::RegisterContent();
    engine::ServerAddresses::SetOverride("http://127.0.0.1:9");
    auto& settings = BKSettings::Instance();
    settings.EnableTimer = false;
    settings.enableIconAd = settings.enableBannerAd = settings.enableInterstitialAd = true;
    settings.enableIntersitialVideoAd = settings.enableVideoAd = settings.enableNativeAd = true;
    settings.enableNativeVideoAd = true;
    engine::SceneManager::Register("MainMenu", [] { engine::GameObject::Create("MenuRoot"); });
    engine::SceneManager::Register("GamePlay", [] { engine::GameObject::Create("GameRoot"); });
    brokett_ = engine::GameObject::Create("Brokett")->AddComponent<Brokett>();
    brokett_->StartMediation();
    for (int frame = 0; frame < 600 && !Logged(engine::LogLevel::Info, "Initializing Crosspromo!"); ++frame) Frame();
    ads = brokett_->GetComponent<VarnelAds>();
    ASSERT_NE(ads, nullptr) << "the content layer attaches the house-ad controller";
    // The catalogue fetch fails against the closed port; let it end before the test's own one.
    RunFor(0.5);
  }

  void TearDown() override {
    Brokett::AttachHouseAds = nullptr;
    engine::Application::SetHeadless(was_headless_);
    GameFixture::TearDown();
  }

  // Writes each game's creatives into the data folder, builds the catalogue from them and asks
  // for the first project of every type (ready at once: the files are fresh in the cache).
  void Catalogue(const std::vector<Game>& games) {
    std::vector<int32_t> projects;
    std::vector<PromoText> promos;
    std::vector<CrossPromoURL> links;
    for (const auto& game : games) {
      std::string folder = std::to_string(game.project);
      fs::create_directories(data_folder / folder);
      WritePicture(folder + "/icon.png", 64, 64);
      WritePicture(folder + "/image.png", 320, 180);
      fs::copy_file(kClips / game.clip, data_folder / (folder + "/video.mp4"), fs::copy_options::overwrite_existing);
      projects.push_back(game.project);
      promos.push_back({game.project, "Play " + game.name + " now!"});
      std::string store = "https://store.example/" + folder;
      for (auto [kind, file] : {std::pair{1, "icon.png"}, {2, "image.png"}, {4, "video.mp4"}, {7, "video.mp4"}}) {
        links.push_back({game.name, game.project, kind, folder + "/" + file, store});
      }
    }
    ads->BuildCatalogue(projects, promos, links);
    ads->isInitialized = true;
    ads->RequestIconAd();
    ads->RequestBanneAd();
    ads->RequestInterstitialAd();
    ads->RequestInterstitialVideoAd();
    ads->RequestVideoAd();
    ads->RequestNativeAd();
    ads->RequestNativeVideoAd();
  }

  // A PNG of `width` x `height` in the data folder, one colour per file.
  void WritePicture(const std::string& name, int width, int height) {
    engine::render::Pixels pixels{width, height, {}};
    pixels.rgba.resize(static_cast<size_t>(width) * height * 4);
    uint8_t shade = static_cast<uint8_t>(name.size() * 37);
    for (size_t i = 0; i < pixels.rgba.size(); i += 4) {
      pixels.rgba[i] = shade;
      pixels.rgba[i + 1] = 120;
      pixels.rgba[i + 2] = 200;
      pixels.rgba[i + 3] = 255;
    }
    ASSERT_EQ(engine::render::WritePng(data_folder / name, pixels), "");
  }

  template <class View>
  std::vector<View*> Views() const {
    std::vector<View*> alive;
    for (auto* view : engine::FindObjectsOfType<View>(true)) {
      if (view->IsAlive()) alive.push_back(view);
    }
    return alive;
  }
  template <class View>
  View* OnlyView() const {
    auto views = Views<View>();
    return views.size() == 1 ? views.front() : nullptr;
  }

  // Lines of the mediation log that read exactly `message`.
  int CountKitLines(const std::string& message) const {
    int count = 0;
    for (auto& line : logs) count += line.text == "Coinwright: " + message;
    return count;
  }

  // Analytics reports through the mediation controller, as the bridge logs them.
  int Reports(const std::string& type, const std::string& action) const {
    return CountLogged("GameAnalytics: VarnelAds [" + type + "] : " + action);
  }
  int StoreOpenings(const std::string& url) {
    int count = 0;
    for (auto& event : trace.Events("open_url")) count += event.value("url", "") == url;
    return count;
  }

  test_support::TraceCapture trace;
  VarnelAds* ads = nullptr;

 private:
  Brokett* brokett_ = nullptr;
  bool was_headless_ = false;
};

}  // namespace hunt::test_houseads
