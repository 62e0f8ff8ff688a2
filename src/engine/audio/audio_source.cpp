/*
 * Plays one main voice and any number of one-shots through the current audio backend. The setters
 * mostly just store checked values; Settings combines them with group gain and spatial mix when a
 * voice starts, and SyncVoices sends the result again to voices still running. Voices end on their
 * own in the backend, so playback state is asked for there and not tracked here. The source
 * registers with the audio system in Awake and leaves it on destruction.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

constexpr float kMaxPitch = 3;

AudioBackend& Backend() { return Audio::Backend(); }

}  // namespace

// OnDestroy unregisters as well, so Unregister can run twice for the same source.
AudioSource::~AudioSource() { audio_system::Unregister(this); }

void AudioSource::Awake() { audio_system::Register(this); }

void AudioSource::OnEnable() {
  // Testing the clip here avoids the warning Play would log for a source that has none yet.
  if (playOnAwake && clip_) Play();
}

// A disabled source is silent, as it is on every platform we ship to.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  Stop();
  audio_system::Unregister(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Assigning the clip already in use leaves it playing. A different one stops the main voice
  // without starting the new clip, while one-shots carry on.
  if (clip == clip_) return;
  Backend().Stop(voice_);
  voice_ = 0;
  start_offset_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // std::clamp passes NaN through, so non-finite input has to be refused before it.
  if (!std::isfinite(volume)) {
    Debug::LogWarning(
        fmt::format("AudioSource on \"{}\": volume {} refused; kept at {}.", gameObject().name, volume, volume_));
    return;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
  if (!std::isfinite(pitch)) {
    Debug::LogWarning(
        fmt::format("AudioSource on \"{}\": pitch {} refused; kept at {}.", gameObject().name, pitch, pitch_));
    return;
  }
  pitch_ = std::clamp(pitch, -kMaxPitch, kMaxPitch);
}

void AudioSource::SetLoop(bool loop) { loop_ = loop; }

void AudioSource::SetSpatialBlend(float blend) {
  if (!std::isfinite(blend)) {
    Debug::LogWarning(fmt::format("AudioSource on \"{}\": spatial blend {} refused; kept at {}.", gameObject().name,
                                  blend, spatial_.spatialBlend));
    return;
  }
  spatial_.spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

bool AudioSource::RefuseDistance(const char* name, float metres, float low, float high) const {
  // The separate test against 0 matters for minDistance, whose low bound is an inclusive 0. Each
  // distance is checked against the other's present value, so order counts: to go from 1..10 to
  // 20..50, set the maximum first, as a minimum of 20 is refused while the maximum is 10.
  if (std::isfinite(metres) && metres > 0 && metres >= low && metres <= high) return false;
  Debug::LogWarning(fmt::format("AudioSource on \"{}\": {} {} refused; it must be finite, above 0 and within {}..{}.",
                                gameObject().name, name, metres, low, high));
  return true;
}

void AudioSource::SetMinDistance(float metres) {
  if (RefuseDistance("minDistance", metres, 0, spatial_.maxDistance)) return;
  spatial_.minDistance = metres;
}

void AudioSource::SetMaxDistance(float metres) {
  if (RefuseDistance("maxDistance", metres, spatial_.minDistance, std::numeric_limits<float>::max())) return;
  spatial_.maxDistance = metres;
}

void AudioSource::Play() {
  if (!clip_) {
    Debug::LogWarning(fmt::format("AudioSource on \"{}\" has no clip to play.", gameObject().name));
    return;
  }
  if (!isActiveAndEnabled()) {
    Debug::LogWarning(fmt::format("AudioSource on \"{}\" is disabled and cannot play.", gameObject().name));
    return;
  }
  // Play restarts the main voice; one-shots are left alone.
  Backend().Stop(voice_);
  // A position stored by SetTime wins. Otherwise backwards play begins at the clip's end, because
  // from 0 it would finish at once: with pitch -1, a 3 s clip starts at 3.
  double offset = start_offset_ > 0 ? start_offset_ : pitch_ < 0 ? clip_->length() : 0.0;
  // The stored position serves one Play; the next starts from the default again.
  start_offset_ = 0;
  voice_ = Backend().Start(clip_, offset, Settings(1, loop_));
}

void AudioSource::Stop() {
  Backend().Stop(voice_);
  voice_ = 0;
  // A position set while stopped is forgotten too, so call SetTime after Stop, not before.
  start_offset_ = 0;
  for (auto& shot : one_shots_) Backend().Stop(shot.voice);
  one_shots_.clear();
}

// Affects the main voice only; one-shots play on.
void AudioSource::Pause() { Backend().SetPaused(voice_, true); }

void AudioSource::UnPause() { Backend().SetPaused(voice_, false); }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || !std::isfinite(volumeScale)) {
    Debug::LogWarning(
        fmt::format("AudioSource on \"{}\": a one-shot needs a clip and a finite volume scale.", gameObject().name));
    return;
  }
  if (!isActiveAndEnabled()) {
    Debug::LogWarning(fmt::format("AudioSource on \"{}\" is disabled and cannot play.", gameObject().name));
    return;
  }
  // Read the length before clip is moved into Start on the next line.
  double offset = pitch_ < 0 ? clip->length() : 0.0;
  // The scale is kept with the voice because SyncVoices needs it to recompute the gain later.
  one_shots_.push_back({Backend().Start(std::move(clip), offset, Settings(volumeScale, false)), volumeScale});
}

bool AudioSource::isPlaying() const {
  auto state = Backend().State(voice_);
  return state.active && !state.paused;
}

bool AudioSource::isPaused() const {
  auto state = Backend().State(voice_);
  return state.active && state.paused;
}

float AudioSource::time() const {
  auto state = Backend().State(voice_);
  // Without an active voice this reports where the next Play is due to start, or 0 if nothing was
  // set.
  return static_cast<float>(state.active ? state.position : start_offset_);
}

void AudioSource::SetTime(float seconds) {
  if (!std::isfinite(seconds)) {
    Debug::LogWarning(fmt::format("AudioSource on \"{}\": time {} refused.", gameObject().name, seconds));
    return;
  }
  double length = clip_ ? clip_->length() : 0.0;
  double at = std::clamp(static_cast<double>(seconds), 0.0, length);
  // A paused voice is still active, so it is moved directly and the position is not saved for the
  // next Play.
  if (Backend().State(voice_).active) {
    Backend().Seek(voice_, at);
  } else {
    start_offset_ = at;
  }
}

int AudioSource::oneShotsPlaying() const {
  // Counts active voices instead of taking the list's size, since finished shots stay listed until
  // SyncVoices or Stop removes them.
  return static_cast<int>(std::count_if(one_shots_.begin(), one_shots_.end(),
                                        [](const OneShot& shot) { return Backend().State(shot.voice).active; }));
}

float AudioSource::EffectiveVolume() const {
  // The global pause shows here but not in Settings, so the gain sent to a voice is unaffected by
  // it.
  if (AudioListener::pause) return 0;
  return volume_ * (outputAudioMixerGroup ? outputAudioMixerGroup->Gain() : 1.0f) * Spatial().attenuation;
}

float AudioSource::pan() const { return Spatial().pan; }

SpatialMix AudioSource::Spatial() const {
  if (!(spatial_.spatialBlend > 0)) return {};
  auto* listener = AudioListener::Current();
  if (!listener) return {};
  ListenerPose pose{listener->position(), listener->right()};
  return Spatialize(spatial_, transform().position(), &pose);
}

VoiceSettings AudioSource::Settings(float volumeScale, bool loop) const {
  float group = outputAudioMixerGroup ? outputAudioMixerGroup->Gain() : 1.0f;
  SpatialMix mix = Spatial();
  // The clamp applies to the whole product, so a scale above 1 can make up for a low volume: 0.5
  // volume, full group gain, scale 1.5 and no attenuation give 0.75, while scale 3 gives 1.
  return {std::clamp(volume_ * group * volumeScale * mix.attenuation, 0.0f, 1.0f), pitch_, loop, mix.pan};
}

void AudioSource::SyncVoices() {
  auto& backend = Backend();
  if (voice_ != 0) {
    if (backend.State(voice_).active) {
      backend.Configure(voice_, Settings(1, loop_));
    } else {
      voice_ = 0;  // ended by itself
    }
  }
  // Finished shots are removed first, so the loop below configures live voices only.
  std::erase_if(one_shots_, [&](const OneShot& shot) { return !backend.State(shot.voice).active; });
  for (auto& shot : one_shots_) backend.Configure(shot.voice, Settings(shot.scale, false));
}

void AudioSource::Report(nlohmann::ordered_json& fields) const {
  fields["clip"] = clip_ ? nlohmann::ordered_json(clip_->name()) : nlohmann::ordered_json(nullptr);
  fields["isPlaying"] = isPlaying();
  fields["isPaused"] = isPaused();
  fields["time"] = time();
  fields["volume"] = volume_;
  fields["pitch"] = pitch_;
  fields["loop"] = loop_;
  fields["playOnAwake"] = playOnAwake;
  fields["spatialBlend"] = spatial_.spatialBlend;
  fields["minDistance"] = spatial_.minDistance;
  fields["maxDistance"] = spatial_.maxDistance;
  fields["oneShots"] = oneShotsPlaying();
  fields["outputAudioMixerGroup"] =
      outputAudioMixerGroup ? nlohmann::ordered_json(outputAudioMixerGroup->name()) : nlohmann::ordered_json(nullptr);
}

}  // namespace engine
