#pragma once

namespace engine {

class AudioSource;

// Runs the audio side of every frame: at the frame's start each live source pushes its settings
// and the backend advances by the frame's real duration.
namespace audio_system {

void Register(AudioSource* source);
void Unregister(AudioSource* source);

}  // namespace audio_system
}  // namespace engine
