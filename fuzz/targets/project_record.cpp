// The project server's project record answer.

#include <string>

#include "flow/qnt_initializer.h"
#include "fuzz_support.h"

// Parses arbitrary bytes as a project record and requires that an empty result has filled in the
// error text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hunt_fuzz::DataFolder();
  std::string error;
  auto record = hunt::QNT_Initializer::ReadProjectRecord(hunt_fuzz::Text(data, size), error);
  hunt_fuzz::Require(record || !error.empty(), "a refused project record gave no reason");
  return 0;
}
