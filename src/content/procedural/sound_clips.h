#pragma once

#include <string_view>
#include <vector>

namespace hunt::content {

// Every sound of the game, synthesised when first loaded (engine::AudioClips::Load):
// "Sound/<name>" for each name of SoundClipNames(). Generated from fixed seeds, so every run
// hears (and every test sees) the same samples.
void RegisterSoundClips();

// The clip names registered, in registration order.
const std::vector<std::string_view>& SoundClipNames();

}  // namespace hunt::content
