/*
 * Keeps the list of quality level names and accepts a new level only if it indexes that list: 0 to
 * 2 pass, while -1 or 3 change nothing.
 */
#include "engine/core/quality_settings.h"

#include <fmt/format.h>

#include "engine/core/debug.h"

namespace engine {

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> levels{"Low", "Medium", "High"};
  return levels;
}

bool QualitySettings::SetQualityLevel(int level) {
  if (level < 0 || level >= levelCount()) {
    Debug::LogError(fmt::format("QualitySettings: no quality level {} (levels 0 to {}); keeping {}", level,
                                levelCount() - 1, names()[level_]));
    return false;
  }
  // Choosing the current level again succeeds without a log line.
  if (level != level_) Debug::Log(fmt::format("QualitySettings: quality level {} ({})", level, names()[level]));
  level_ = level;
  return true;
}

}  // namespace engine
