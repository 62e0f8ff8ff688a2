// A scenario file as `huntgame --scenario` reads it.

#include <string>

#include "app/scenario.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hunt_fuzz::DataFolder();
  std::string error;
  auto scenario = hunt::app::ParseScenario(std::string(hunt_fuzz::Text(data, size)), error);
  hunt_fuzz::Require(scenario || !error.empty(), "a refused scenario gave no reason");
  return 0;
}
