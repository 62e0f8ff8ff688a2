/*
 * Keeps voices as plain bookkeeping, with no sound output: a map from voice number to clip,
 * settings, position and pause flag. Start adds an entry, the setters overwrite parts of it and
 * Advance moves the positions by the seconds it is given. A voice that runs off its clip is erased
 * there, so its number then finds nothing and the setters ignore it.
 */
#include <cmath>
#include <iterator>
#include <map>
#include <utility>

#include "engine/audio/audio_backend.h"

namespace engine {

struct SilentAudioBackend::Impl {
  struct Playing {
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    double position = 0;
    bool paused = false;
  };
  std::map<Voice, Playing> voices;
  // Counts up without reuse, so a stale number cannot reach a newer voice; 0 is left for "no
  // voice".
  Voice next = 1;

  Playing* Find(Voice voice) {
    auto found = voices.find(voice);
    return found == voices.end() ? nullptr : &found->second;
  }

  // False once a non-looping voice has run off either end of its clip.
  static bool Step(Playing& playing, double seconds) {
    double length = playing.clip->length();
    playing.position += seconds * playing.settings.pitch;
    if (playing.settings.loop) {
      // fmod keeps the sign of the position, so a backwards loop needs the length added: -0.25 in
      // a 2 second clip becomes 1.75.
      playing.position = std::fmod(playing.position, length);
      if (playing.position < 0) playing.position += length;
      return true;
    }
    // Tested after the move, so a backwards voice may start exactly at the clip's length.
    return playing.position >= 0 && playing.position < length;
  }
};

SilentAudioBackend::SilentAudioBackend() : impl_(std::make_unique<Impl>()) {}
SilentAudioBackend::~SilentAudioBackend() = default;

AudioBackend::Voice SilentAudioBackend::Start(std::shared_ptr<const AudioClip> clip, double offset,
                                              const VoiceSettings& settings) {
  if (!clip) return 0;
  Voice voice = impl_->next++;
  impl_->voices[voice] = Impl::Playing{std::move(clip), settings, offset, false};
  return voice;
}

void SilentAudioBackend::Stop(Voice voice) { impl_->voices.erase(voice); }

void SilentAudioBackend::SetPaused(Voice voice, bool paused) {
  if (auto* playing = impl_->Find(voice)) playing->paused = paused;
}

void SilentAudioBackend::Configure(Voice voice, const VoiceSettings& settings) {
  if (auto* playing = impl_->Find(voice)) playing->settings = settings;
}

void SilentAudioBackend::Seek(Voice voice, double seconds) {
  if (auto* playing = impl_->Find(voice)) playing->position = seconds;
}

VoiceState SilentAudioBackend::State(Voice voice) const {
  auto found = impl_->voices.find(voice);
  if (found == impl_->voices.end()) return {};
  return {true, found->second.paused, found->second.position, found->second.settings};
}

void SilentAudioBackend::Advance(double seconds, bool listenerPaused) {
  if (listenerPaused || !(seconds > 0)) return;
  for (auto it = impl_->voices.begin(); it != impl_->voices.end();) {
    auto& playing = it->second;
    // A paused voice skips Step and stays; erase hands back the next entry, which keeps the loop
    // valid.
    it = playing.paused || Impl::Step(playing, seconds) ? std::next(it) : impl_->voices.erase(it);
  }
}

void SilentAudioBackend::StopAll() { impl_->voices.clear(); }

int SilentAudioBackend::ActiveVoices() const { return static_cast<int>(impl_->voices.size()); }

}  // namespace engine
