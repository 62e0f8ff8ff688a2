#pragma once

// A house-ad controller on its own object in a fresh headless run, with the mediation log on and
// helpers to write a catalogue's creatives into the data folder as a warm cache.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "foundation/shared_utils.h"
#include "houseads/ad_data.h"
#include "houseads/varnel_ads.h"
#include "support/game_fixture.h"

namespace hunt::test_houseads {

inline CrossPromoURL Link(int32_t project, AdTypes type, std::string file) {
  return {"Game " + std::to_string(project), project, static_cast<int32_t>(type), std::move(file),
          "https://example.com/store/" + std::to_string(project)};
}

class CatalogueFixture : public test_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    SharedUtils::EnableLogs = true;
    object = engine::GameObject::Create("Brokett");
    ads = object->AddComponent<VarnelAds>();
  }

  // Writes `bytes` at the cache path of `link` (data folder + link).
  void WriteCached(const std::string& link, const std::string& bytes = "cached") {
    const auto path = std::filesystem::path(data_dir) / link;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  void WriteCached(const std::vector<CrossPromoURL>& links) {
    for (const auto& link : links) {
      if (!link.FileLink.empty()) WriteCached(link.FileLink);
    }
  }

  engine::GameObject* object = nullptr;
  VarnelAds* ads = nullptr;
};

}  // namespace hunt::test_houseads
