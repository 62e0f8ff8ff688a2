/*
 * Reads form fields strictly, giving nothing for a missing, repeated or malformed value.
 */
#include "form.h"

#include <cstdint>

namespace huntserver {

std::optional<std::string> Field(const httplib::Request& req, const char* name) {
  if (req.get_param_value_count(name) != 1) return std::nullopt;
  return req.get_param_value(name);
}

std::optional<int> DecimalInt(const std::string& text) {
  std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  // Eleven characters fit "-2147483648" and cannot overflow long long, so the range check sees the
  // true value. A lone "-" is refused.
  if (i == text.size() || text.size() > 11) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  if (text[0] == '-') value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace huntserver
