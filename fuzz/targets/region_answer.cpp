// The region service's answer (is the player in the EEA).

#include "fuzz_support.h"
#include "packages/region_service/region_client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hunt_fuzz::DataFolder();
  (void)packages::region::ParseRegionAnswer(hunt_fuzz::Text(data, size));
  return 0;
}
