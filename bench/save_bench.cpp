// Writing the save file: digest plus the crash-safe write, without the disk flush.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/files.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"

namespace {

// A memory-backed folder when there is one, so the figure is the game's work, not the disk's.
std::filesystem::path BenchFolder() {
  std::filesystem::path shm("/dev/shm");
  std::error_code error;
  auto base = std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
  return base / "huntgame-bench-save";
}

void BM_SaveProgressTenHunters(benchmark::State& state) {
  std::string folder = (BenchFolder()).string();
  std::filesystem::create_directories(folder);
  engine::Application::SetPersistentDataPath(folder);
  engine::Debug::SetEchoToStderr(false);
  engine::files::SetSyncWrites(false);
  hunt::SaveData::SetInstance(std::make_unique<hunt::SaveData>());
  auto* record = hunt::SaveData::Instance();
  for (int i = 0; i < 10; ++i) record->PlayersData.emplace_back(i % 3 == 0);
  record->Coins = 12345;
  for (auto _ : state) {
    record->Coins += 1;
    benchmark::DoNotOptimize(hunt::QNT_SaveSystem::SaveProgress());
  }
  engine::files::SetSyncWrites(true);
  hunt::SaveData::ResetInstance();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveProgressTenHunters);

}  // namespace
