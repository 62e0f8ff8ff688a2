#include "engine/core/bounded_json.h"

#include <fmt/format.h>

namespace engine::json {
namespace {

// How deep arrays and objects nest in the text (0 for a scalar), counting only brackets outside
// strings. Stops counting once past `limit`.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool in_string = false;
  bool escaped = false;
  for (char ch : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (ch == '\\') {
        escaped = true;
      } else if (ch == '"') {
        in_string = false;
      }
      continue;
    }
    switch (ch) {
      case '"':
        in_string = true;
        break;
      case '[':
      case '{':
        if (++depth > deepest) deepest = depth;
        if (deepest > limit) return deepest;
        break;
      case ']':
      case '}':
        --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

}  // namespace

std::optional<nlohmann::ordered_json> ParseBounded(std::string_view text, std::string& error, int max_depth) {
  if (NestingDepth(text, max_depth) > max_depth) {
    error = fmt::format("it nests deeper than {} levels", max_depth);
    return std::nullopt;
  }
  try {
    // The parser itself refuses a number that overflows a double (406 "number overflow").
    return nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::ordered_json::exception& failure) {
    error = fmt::format("it is not valid JSON: {}", failure.what());
    return std::nullopt;
  }
}

}  // namespace engine::json
