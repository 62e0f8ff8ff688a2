#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

// What a voice plays with; the source recomputes it every frame.
struct VoiceSettings {
  float gain = 1;   // linear, 0..1: source volume × its mixer group's gain
  float pitch = 1;  // playback rate, -3..3; negative plays backwards
  bool loop = false;
  float pan = 0;  // stereo position, -1 (left) .. 1 (right); 0 is centred
};

struct VoiceState {
  bool active = false;  // started and neither stopped nor at its end
  bool paused = false;
  double position = 0;     // seconds into the clip
  VoiceSettings settings;  // as last configured
};

// Where voices are mixed and heard. The silent backend (headless, tests) keeps every state in
// step with the frame clock; the window build's device backend mixes the same voices for real.
// Main thread only.
class AudioBackend {
 public:
  using Voice = uint64_t;  // 0 is no voice
  virtual ~AudioBackend() = default;

  // Starts `clip` at `offset` seconds. Returns the voice's id.
  virtual Voice Start(std::shared_ptr<const AudioClip> clip, double offset, const VoiceSettings& settings) = 0;
  // Unknown or finished voices are ignored by every call below.
  virtual void Stop(Voice voice) = 0;
  virtual void SetPaused(Voice voice, bool paused) = 0;
  virtual void Configure(Voice voice, const VoiceSettings& settings) = 0;
  virtual void Seek(Voice voice, double seconds) = 0;
  // An unknown or finished voice is inactive at position 0.
  virtual VoiceState State(Voice voice) const = 0;
  // Once a frame: `seconds` of real time passed. While `listenerPaused`, no voice advances or is
  // heard. A non-looping voice that reaches its clip's end (or start, played backwards) finishes.
  virtual void Advance(double seconds, bool listenerPaused) = 0;
  virtual void StopAll() = 0;
};

// Keeps every voice's state exactly and makes no sound.
class SilentAudioBackend final : public AudioBackend {
 public:
  SilentAudioBackend();
  ~SilentAudioBackend() override;
  Voice Start(std::shared_ptr<const AudioClip> clip, double offset, const VoiceSettings& settings) override;
  void Stop(Voice voice) override;
  void SetPaused(Voice voice, bool paused) override;
  void Configure(Voice voice, const VoiceSettings& settings) override;
  void Seek(Voice voice, double seconds) override;
  VoiceState State(Voice voice) const override;
  void Advance(double seconds, bool listenerPaused) override;
  void StopAll() override;
  // Voices not yet finished (diagnostics, tests).
  int ActiveVoices() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The backend sources play through: the silent one until the window build installs its own.
class Audio {
 public:
  static AudioBackend& Backend();
  // Stops every voice of the old backend first. Null puts the silent backend back.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
};

}  // namespace engine
