// The house-ad server's catalogue answer (projects, then promo texts).

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "houseads/catalogue_answers.h"

// Hands the raw input bytes as text to the catalogue reader and aborts the run's claim of success
// only when a refusal leaves the error string empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hunt_fuzz::DataFolder();
  std::vector<int32_t> projects;
  std::vector<hunt::PromoText> promos;
  std::string error;
  bool read = hunt::ReadCatalogueAnswer(hunt_fuzz::Text(data, size), projects, promos, error);
  hunt_fuzz::Require(read || !error.empty(), "a refused catalogue answer gave no reason");
  return 0;
}
