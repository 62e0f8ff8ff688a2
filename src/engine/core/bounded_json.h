#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::json {

inline constexpr int kDefaultMaxDepth = 64;

// Parses text from outside: nullopt with `error` set (one line, for a log) when it is not JSON,
// nests arrays and objects deeper than `max_depth`, or holds a number out of double range. The
// depth is checked before any tree is built, so no nesting can exhaust the stack.
std::optional<nlohmann::ordered_json> ParseBounded(std::string_view text, std::string& error,
                                                   int max_depth = kDefaultMaxDepth);

}  // namespace engine::json
