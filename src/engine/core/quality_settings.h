#pragma once

#include <string>
#include <vector>

#include "engine/core/instance_registry.h"

namespace engine {

// The platform's graphics quality levels, lowest first, and the one in use. The renderer reads the
// current level; the settings panel offers one drop-down option per level, in level order.
class QualitySettings {
 public:
  // The level names in level order ("Low", "Medium", "High").
  static const std::vector<std::string>& names();
  static int levelCount() { return static_cast<int>(names().size()); }

  // The level in use, always a valid index into names().
  static int GetQualityLevel() { return level_; }
  // Selects `level`; an index outside names() is logged and leaves the level as it was. Returns
  // whether the level is now `level`.
  static bool SetQualityLevel(int level);

  // The level a fresh run starts with (the highest).
  static constexpr int kDefaultLevel = 2;

 private:
  static inline int level_ = kDefaultLevel;
  // Each run starts at the default level, as a fresh start of the app would.
  static inline const ResetHook kResetLevel{"QualitySettings", [] { level_ = kDefaultLevel; }};
};

}  // namespace engine
