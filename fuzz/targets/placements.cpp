// The project server's ad placement table answer.

#include <string>

#include "flow/qnt_initializer.h"
#include "fuzz_support.h"

// Parses arbitrary bytes as a placement table; an empty result must come with an error text, while
// a parsed table is simply dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hunt_fuzz::DataFolder();
  std::string error;
  auto table = hunt::QNT_Initializer::ReadPlacements(hunt_fuzz::Text(data, size), error);
  hunt_fuzz::Require(table || !error.empty(), "a refused placement table gave no reason");
  return 0;
}
