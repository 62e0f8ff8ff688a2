// A creative link from the server made into a cache path: whatever the link, an accepted path lies
// in the project's folder inside the data folder.

#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "houseads/creative_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  constexpr int32_t kProject = 4201;
  const std::string& root = hunt_fuzz::DataFolder();
  auto path = hunt::CreativeCachePath(kProject, hunt_fuzz::Text(data, size));
  if (!path) return 0;
  const fs::path folder = (fs::path(root) / std::to_string(kProject)).lexically_normal();
  const fs::path accepted = fs::path(*path).lexically_normal();
  hunt_fuzz::Require(accepted.parent_path() == folder, "an accepted creative path is not in the project's folder");
  hunt_fuzz::Require(!accepted.filename().empty() && accepted.filename() != "." && accepted.filename() != "..",
                     "an accepted creative path names no file");
  return 0;
}
