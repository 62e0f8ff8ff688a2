// The save file as the game reads it at start-up: the bytes are SavedGame.json in the data folder and
// the loader runs over them (this build skips the digest check so edited records get past it).

#include <memory>

#include "fuzz_support.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hunt_fuzz::ClearDataFolder();
  hunt::SaveData::SetInstance(std::make_unique<hunt::SaveData>());
  hunt_fuzz::WriteInput("SavedGame.json", data, size);
  hunt::QNT_SaveSystem::LoadProgress();
  // What was loaded must write back.
  hunt::QNT_SaveSystem::SaveProgress();
  return 0;
}
