// Handling the project server's two answers at start-up, as the initializer does once each per
// run: the error-word test, parsing, reading and the override of the kit settings.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/debug.h"
#include "flow/qnt_initializer.h"
#include "foundation/qnt_settings.h"
#include "foundation/shared_utils.h"

namespace {

// The default server content's answers for the Google platform, as huntgame-server sends them.
const std::string kProjectAnswer =
    R"({"CampaignOverride":1,"CampaignType":0,"EnableLog":true,"ShowAds":true,"ShowCrossPromo":true,"TestAds":true})";
const std::string kPlacementsAnswer = R"({"Data":[{"Placement":"MainMenu","PlacementType":"Both","Use":1},)"
                                      R"({"Placement":"LevelSelection","PlacementType":"Network","Use":1},)"
                                      R"({"Placement":"PlayerSelection","PlacementType":"Network","Use":1},)"
                                      R"({"Placement":"LoadingScreen","PlacementType":"Network","Use":1},)"
                                      R"({"Placement":"PauseScreen","PlacementType":"Network","Use":1},)"
                                      R"({"Placement":"LevelComplete","PlacementType":"Both","Use":1},)"
                                      R"({"Placement":"LevelFailed","PlacementType":"CrossPromo","Use":1}]})";

void Quiet() {
  engine::Debug::SetEchoToStderr(false);
  hunt::QNTSettings::Instance();  // the asset loads once per run, before any answer
}

void BM_StartupProjectAnswer(benchmark::State& state) {
  Quiet();
  for (auto _ : state) benchmark::DoNotOptimize(hunt::QNT_Initializer::HandleProjectAnswer(kProjectAnswer));
}
BENCHMARK(BM_StartupProjectAnswer);

void BM_StartupPlacementsAnswer(benchmark::State& state) {
  Quiet();
  for (auto _ : state) benchmark::DoNotOptimize(hunt::QNT_Initializer::HandlePlacementsAnswer(kPlacementsAnswer));
}
BENCHMARK(BM_StartupPlacementsAnswer);

void BM_StartupBothAnswers(benchmark::State& state) {
  Quiet();
  for (auto _ : state) {
    benchmark::DoNotOptimize(hunt::QNT_Initializer::HandleProjectAnswer(kProjectAnswer));
    benchmark::DoNotOptimize(hunt::QNT_Initializer::HandlePlacementsAnswer(kPlacementsAnswer));
  }
}
BENCHMARK(BM_StartupBothAnswers);

}  // namespace
