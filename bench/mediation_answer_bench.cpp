// Handling the mediation server's two-line answer once, parsing included: the controller splits
// it, reads both lines and hands them to the mediation settings.

#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "mediation/brokett.h"

namespace {

// The shape of the default server content: banner values and the seven ids for three platforms.
std::string MediationAnswer() {
  std::string banners;
  std::string ids;
  for (const char* platform : {"Google", "Apple", "Amazon"}) {
    if (!banners.empty()) banners += ",";
    banners += fmt::format(R"({{"Platform":"{}","BannerSize":4,"BannerPosition":2,"AdTimer":30.0}})", platform);
    for (const char* network : {"ISKey", "AdmobAppId", "FBAppId", "GAGameKey", "GASecretKey", "FPGameId", "FPAPIKey"}) {
      if (!ids.empty()) ids += ",";
      ids += fmt::format(R"({{"Platform":"{0}","Network":"{1}","AdKey":" test-{0}-{1} "}})", platform, network);
    }
  }
  return fmt::format(R"({{"Data":[{}]}})", banners) + "\n" + fmt::format(R"({{"Data":[{}]}})", ids);
}

void BM_MediationAnswer(benchmark::State& state) {
  engine::Debug::SetEchoToStderr(false);
  auto& world = engine::World::Get();
  world.Reset();
  auto* controller = engine::GameObject::Create("Brokett")->AddComponent<hunt::Brokett>();
  const std::string answer = MediationAnswer();
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(controller->ApplyMediationAnswer(answer, error));
  if (!error.empty()) state.SkipWithError(error.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * answer.size()));
  world.Reset();
}
BENCHMARK(BM_MediationAnswer);

}  // namespace
