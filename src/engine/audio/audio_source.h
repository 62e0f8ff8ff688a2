#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace engine {

// Plays clips on the audio backend: one main voice for `clip` and any number of one-shots on top.
// Playback runs on real time (a time scale of 0 does not stop music); the global pause,
// AudioListener::pause, holds every voice where it is. Sources advance once a frame, at its start.
class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Another clip stops what the main voice plays (one-shots go on).
  void SetClip(std::shared_ptr<AudioClip> clip);

  // 0..1, clamped; a value that is not finite is refused with a warning.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // Playback rate, -3..3, clamped; negative plays backwards; not finite is refused.
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  // The mixer group the source plays into (null: straight out, gain 1).
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  // Plays `clip` from the start (from its end at a negative pitch), or from the time set while
  // stopped; a playing or paused clip starts over. No clip: a warning, nothing plays.
  void Play();
  // Ends the main voice and every one-shot; time goes back to 0.
  void Stop();
  // Holds the main voice (not the one-shots) where it is; UnPause goes on from there.
  void Pause();
  void UnPause();
  // Plays `clip` once over whatever plays, at volume × volumeScale, without changing `clip()`.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

  // The main voice is playing (not paused, not stopped, not ended). True under the global pause.
  bool isPlaying() const;
  // The main voice is held by Pause.
  bool isPaused() const;
  // Seconds into `clip`: the main voice's position; 0 once stopped or ended.
  float time() const;
  // Moves the main voice (or the next Play's start); clamped to the clip's length.
  void SetTime(float seconds);
  // The backend voice of the main clip (0 for none), to read its state there.
  AudioBackend::Voice voice() const { return voice_; }
  // One-shots still sounding.
  int oneShotsPlaying() const;
  // What is heard: volume × the group's gain; 0 under the global pause.
  float EffectiveVolume() const;

  void Report(nlohmann::ordered_json& fields) const override;

  // Pushes this frame's gain, pitch and loop to the backend and drops finished one-shots (the
  // audio frame hook calls it).
  void SyncVoices();

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  VoiceSettings Settings(float volumeScale, bool loop) const;
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  AudioBackend::Voice voice_ = 0;
  double start_offset_ = 0;
  struct OneShot {
    AudioBackend::Voice voice;
    float scale;
  };
  std::vector<OneShot> one_shots_;
};

}  // namespace engine
