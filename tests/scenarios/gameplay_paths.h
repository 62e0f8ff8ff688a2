#pragma once

// Paths of the hunter and his rifle in the gameplay scene, as probes and steps name them.

namespace scenario_test {

inline constexpr const char* kHunter = "Players/Hunter1";
inline constexpr const char* kRifle = "Players/Hunter1/Camera/Rifle";

}  // namespace scenario_test
