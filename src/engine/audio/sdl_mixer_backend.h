#pragma once

#include <memory>
#include <utility>

#include "engine/audio/audio_backend.h"

namespace engine {

// Voices mixed by SDL_mixer on the audio device. Each voice holds one mixer channel playing a chunk
// made from its clip's samples, from its position on (and round again when it loops), resampled
// for its pitch and reversed when the pitch is negative; a change of pitch, loop or position makes
// the chunk again. Voice states are kept by the same clock as the silent backend's, advanced by
// Advance's real seconds, so State never depends on what the device has played. Main thread only;
// at most one exists at a time, since SDL_mixer's device is global.
class SdlMixerBackend final : public AudioBackend {
 public:
  // Opens the default audio device. Null, with one warning logged, when SDL's audio or the device
  // cannot be opened, or another mixer backend is open.
  static std::unique_ptr<SdlMixerBackend> Open();
  ~SdlMixerBackend() override;

  Voice Start(std::shared_ptr<const AudioClip> clip, double offset, const VoiceSettings& settings) override;
  void Stop(Voice voice) override;
  void SetPaused(Voice voice, bool paused) override;
  void Configure(Voice voice, const VoiceSettings& settings) override;
  void Seek(Voice voice, double seconds) override;
  VoiceState State(Voice voice) const override;
  void Advance(double seconds, bool listenerPaused) override;
  void StopAll() override;

  // Whether the voice's channel is playing and not paused on the device now (diagnostics, tests).
  bool Audible(Voice voice) const;
  // The mixer volume of the voice's channel, 0..128, or -1 for no channel (diagnostics, tests).
  int ChannelVolume(Voice voice) const;
  // The left and right volumes the voice's channel was panned to, 0..255 each, or (-1, -1) for
  // no channel (diagnostics, tests).
  std::pair<int, int> ChannelPanning(Voice voice) const;

 private:
  struct Impl;
  explicit SdlMixerBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The window build's sound: opens the device and installs its backend for every source. False,
// with one warning logged, when there is no audio device; the silent backend then stays and the
// game runs on without sound. True at once when the device backend is installed already.
bool InstallDeviceAudio();

}  // namespace engine
