#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_spatial.h"
#include "engine/core/component.h"

namespace engine {

// Plays clips on the audio backend: one main voice for `clip` and any number of one-shots on top.
// Playback runs on real time (a time scale of 0 does not stop music); the global pause,
// AudioListener::pause, holds every voice where it is. Sources advance once a frame, at its start.
// A positional source (spatialBlend above 0) is heard from the current AudioListener: quieter with
// distance and panned to its side (see Spatialize for the roll-off); with no listener it plays as
// plain 2D sound.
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
  // 0 (plain 2D sound) .. 1 (fully positional), clamped; not finite is refused.
  float spatialBlend() const { return spatial_.spatialBlend; }
  void SetSpatialBlend(float blend);
  // Metres: full volume up to minDistance, silence beyond maxDistance. A distance that is not
  // finite, not above 0, or would put minDistance above maxDistance is refused with a warning.
  float minDistance() const { return spatial_.minDistance; }
  void SetMinDistance(float metres);
  float maxDistance() const { return spatial_.maxDistance; }
  void SetMaxDistance(float metres);
  // The mixer group the source plays into (null: straight out, gain 1).
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
  // Plays `clip` each time the source becomes enabled and active (a loop set up once in a
  // template, heard whenever its object is shown).
  bool playOnAwake = false;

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
  // What is heard: volume × the group's gain × the distance roll-off; 0 under the global pause.
  float EffectiveVolume() const;
  // Where it is heard: -1 left .. 1 right of the listener; 0 for plain 2D sound.
  float pan() const;

  void Report(nlohmann::ordered_json& fields) const override;

  // Pushes this frame's gain, pan, pitch and loop to the backend and drops finished one-shots (the
  // audio frame hook calls it).
  void SyncVoices();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  VoiceSettings Settings(float volumeScale, bool loop) const;
  SpatialMix Spatial() const;
  bool RefuseDistance(const char* name, float metres, float low, float high) const;
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  SpatialSettings spatial_;
  AudioBackend::Voice voice_ = 0;
  double start_offset_ = 0;
  struct OneShot {
    AudioBackend::Voice voice;
    float scale;
  };
  std::vector<OneShot> one_shots_;
};

}  // namespace engine
