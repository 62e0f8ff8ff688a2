#pragma once

namespace hunt::content {

// The run-long sound controller, "Varnel/Quennet/SFXController": the controller with its music
// and effect sources ("BGAudioSource" looping into the mixer's Music group, "SFXAudioSource" into
// its SFX group), the mixer "SoundMixer" exposing "MusicVolume" and "SFXVolume", and the clips and
// volumes of Content/Sound/SoundController.
void RegisterSoundControllerTemplate();

inline constexpr const char* kSoundControllerTemplate = "Varnel/Quennet/SFXController";

}  // namespace hunt::content
