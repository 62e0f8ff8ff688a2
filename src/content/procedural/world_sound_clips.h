#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace hunt::content {

// The sounds of the hunting world: the rifle and its bolt and magazine, birds, bullet hits,
// footsteps on grass and the wind. Each is made once, mono at the default rate, from fixed seeds.
struct WorldSoundClip {
  std::string_view name;  // registered as "Sound/<name>"
  std::function<std::vector<float>()> make;
};
const std::vector<WorldSoundClip>& WorldSoundClips();

// How many footstep and bird-call variants there are ("FootstepGrass1".., "BirdCall1"..).
inline constexpr int kFootstepVariants = 4;
inline constexpr int kBirdCallVariants = 3;

}  // namespace hunt::content
