// The preferences file as the game reads it: the bytes are PlayerPrefs.json in the data folder, read
// on first use, then a value is read and one written back.

#include "engine/core/player_prefs.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hunt_fuzz::ClearDataFolder();
  engine::PlayerPrefs::Unload();
  hunt_fuzz::WriteInput("PlayerPrefs.json", data, size);
  (void)engine::PlayerPrefs::GetInt("ConsentGiven");
  (void)engine::PlayerPrefs::GetFloat("MusicVolume");
  (void)engine::PlayerPrefs::GetString("PlayerName");
  engine::PlayerPrefs::SetInt("ConsentGiven", 1);
  return 0;
}
