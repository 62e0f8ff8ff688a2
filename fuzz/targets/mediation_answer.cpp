// The mediation server's two-line answer (banner records, then ad-network ids).

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "mediation/brokett.h"

// Runs the mediation reader over arbitrary bytes, with fresh lists for both kinds of record, and
// requires a non-empty error string whenever it reports failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hunt_fuzz::DataFolder();
  std::vector<hunt::BannerData> banners;
  std::vector<hunt::AdIdData> ids;
  std::string error;
  bool read = hunt::Brokett::ReadMediationAnswer(hunt_fuzz::Text(data, size), banners, ids, error);
  hunt_fuzz::Require(read || !error.empty(), "a refused mediation answer gave no reason");
  return 0;
}
