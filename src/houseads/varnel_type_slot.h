#pragma once

// The house-ad controller's per-type table, shared by its own source files: one row per house-ad
// type names the type's rotation list, position, ready flag, files counter, the creatives its
// request prepares and the creative counters it advances, so the seven types share one code path.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "houseads/ad_data.h"
#include "houseads/varnel_ads.h"

namespace hunt {

// One creative of a catalogue entry.
enum class Creative { Icon, InterstitialImage, Video, InterstitialVideo };

struct VarnelAds::TypeSlot {
  AdTypes type;
  std::string_view name;          // for log lines: "Icon", "Interstitial Video", ...
  std::string_view templateName;  // "/IconAd": the view template's path after the orientation
  std::vector<int32_t> VarnelAds::*list;
  int32_t VarnelAds::*position;
  bool VarnelAds::*ready;
  int32_t VarnelAds::*filesCounter;
  // Creative counters the request advances, in order.
  std::array<Creative, 2> advances;
  size_t advanceCount;
  // Files the request prepares, in order.
  std::array<Creative, 3> files;
  size_t fileCount;

  std::span<const Creative> Advances() const { return {advances.data(), advanceCount}; }
  std::span<const Creative> Files() const { return {files.data(), fileCount}; }
};

// The link of `creative` that entry `data` has prepared (its counter's element; the icon link for
// the icon), or nullopt when there is none: no icon record, an empty array, a counter outside the
// array, or an empty link.
std::optional<std::string> PreparedLink(const AdData& data, Creative creative);

// Moves the entry's counter of `creative` on by one, back to 0 at the end of its array. The icon
// has no counter.
void AdvanceCreativeCounter(AdData& data, Creative creative);

}  // namespace hunt
