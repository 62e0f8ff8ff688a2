#include "foundation/enums.h"

#include <charconv>

namespace hunt {

std::optional<int32_t> ParseDecimalInt32(std::string_view text) {
  // from_chars takes a leading '-' but no '+' or spaces, which is the strictness wanted here.
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value, 10);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace hunt
