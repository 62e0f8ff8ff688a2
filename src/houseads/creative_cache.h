#pragma once

// The creative cache's helpers beside VarnelAds: links from the server made into cache paths and
// download addresses, and the age of a cached file.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hunt {

// A creative larger than this fails like a failed download.
inline constexpr size_t kMaxCreativeBytes = 16u << 20;

// The cache path of `link` for `project`: VarnelAds::CachePath, and the link's folder must be the
// project's number and, where it exists, a real folder (not a link). Otherwise nullopt, and a
// warning names the link.
std::optional<std::string> CreativeCachePath(int32_t project, std::string_view link);

// base + the creative base path + the link, each of its characters outside the URL's unreserved
// set percent-encoded (a link cannot add a query or a fragment).
std::string CreativeUrl(std::string_view base, std::string_view link);

// Hours since the file at `path` was created as the file system reports it, against the local
// clock; infinite when it cannot be read.
double CreativeAgeHours(const std::string& path);

// Tests age the cache by moving its clock ahead; World::Reset puts it back.
void SetCreativeClockAheadForTests(std::chrono::seconds ahead);

}  // namespace hunt
