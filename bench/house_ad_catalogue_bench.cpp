// Processing the house-ad server's catalogue and link answers for 1,000 promoted projects into
// the catalogue and its seven rotation lists, parsing included.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "houseads/catalogue_answers.h"
#include "houseads/varnel_ads.h"

namespace {

constexpr int kProjects = 1000;

// Both answers as the server words them: "Id" members, two promo lines per project, and an icon,
// two interstitial images, a video and an interstitial video per project.
struct Answers {
  std::string catalogue;
  std::string links;
};

Answers MakeAnswers() {
  std::string ids, promos, links;
  auto add = [](std::string& list, const std::string& item) {
    if (!list.empty()) list += ",";
    list += item;
  };
  for (int k = 0; k < kProjects; ++k) {
    const int project = 5000 + k;
    add(ids, fmt::format(R"({{"Id":{}}})", project));
    for (int line = 0; line < 2; ++line) {
      add(promos, fmt::format(R"({{"Project":{},"PromoMessage":"Play game {} today, take {}!"}})", project, k, line));
    }
    for (auto [type, file] : {std::pair{1, "icon.png"},
                              {2, "interstitial-1.jpg"},
                              {2, "interstitial-2.png"},
                              {4, "video.mp4"},
                              {7, "interstitial-video.mp4"}}) {
      add(links, fmt::format(R"({{"Name":"Game {0}","Project":{0},"AdType":{1},"FileLink":"{0}/{2}",)"
                             R"("DownloadLink":"https://play.example.com/store/apps/details?id=com.example.g{0}"}})",
                             project, type, file));
    }
  }
  return {fmt::format(R"({{"Data":[{}]}})", ids) + "\n" + fmt::format(R"({{"Data":[{}]}})", promos),
          fmt::format(R"({{"Data":[{}]}})", links)};
}

// The answers as the controller reads them.
struct Read {
  std::vector<int32_t> projects;
  std::vector<hunt::PromoText> promos;
  std::vector<hunt::CrossPromoURL> links;
  std::string error;

  bool From(const Answers& answers) {
    return hunt::ReadCatalogueAnswer(answers.catalogue, projects, promos, error) &&
           hunt::ReadLinkAnswer(answers.links, links, error);
  }
};

// A controller in a fresh world, and the world cleared again at the end.
class Controller {
 public:
  Controller() {
    engine::Debug::SetEchoToStderr(false);
    engine::World::Get().Reset();
    ads = engine::GameObject::Create("Brokett")->AddComponent<hunt::VarnelAds>();
  }
  ~Controller() { engine::World::Get().Reset(); }
  hunt::VarnelAds* ads;
};

void BM_HouseAdCatalogue(benchmark::State& state) {
  Controller controller;
  const Answers answers = MakeAnswers();
  Read read;
  for (auto _ : state) {
    if (!read.From(answers)) {
      state.SkipWithError(read.error.c_str());
      break;
    }
    controller.ads->BuildCatalogue(read.projects, read.promos, read.links);
    benchmark::DoNotOptimize(controller.ads->NativeVideoAds.data());
  }
  if (controller.ads->IconAds.size() != static_cast<size_t>(kProjects) ||
      controller.ads->InterstitialAds.size() != controller.ads->IconAds.size()) {
    state.SkipWithError("the lists do not hold every project");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (answers.catalogue.size() + answers.links.size())));
}
BENCHMARK(BM_HouseAdCatalogue)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The lists alone, from answers already read: what the catalogue costs beyond the JSON parser.
void BM_HouseAdCatalogueLists(benchmark::State& state) {
  Controller controller;
  Read read;
  if (!read.From(MakeAnswers())) state.SkipWithError(read.error.c_str());
  for (auto _ : state) {
    controller.ads->BuildCatalogue(read.projects, read.promos, read.links);
    benchmark::DoNotOptimize(controller.ads->NativeVideoAds.data());
  }
}
BENCHMARK(BM_HouseAdCatalogueLists)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
