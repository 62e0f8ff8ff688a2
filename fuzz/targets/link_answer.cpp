// The house-ad server's link answer (creative links per promoted game).

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "houseads/catalogue_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hunt_fuzz::DataFolder();
  std::vector<hunt::CrossPromoURL> links;
  std::string error;
  bool read = hunt::ReadLinkAnswer(hunt_fuzz::Text(data, size), links, error);
  hunt_fuzz::Require(read || !error.empty(), "a refused link answer gave no reason");
  return 0;
}
