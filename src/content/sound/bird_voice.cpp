#include "content/sound/bird_voice.h"

#include <algorithm>

#include "content/procedural/world_sound_clips.h"
#include "content/sound/world_audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "hunting/damage/damage_manager.h"

namespace hunt::content {
namespace {

// Birds are heard across the field, full within a few metres.
constexpr float kBirdVoiceNear = 3;
constexpr float kBirdVoiceFar = 120;
constexpr float kFlapVolume = 0.6f;
// Below this time scale (the pause screen's, the briefing's) the flock hangs still, and so do its
// wings.
constexpr float kStillTimeScale = 0.05f;

}  // namespace

BirdVoice& BirdVoice::Attach(engine::GameObject& bird) {
  auto& source = AddWorldSource(bird, Placement::Positional, kBirdVoiceNear, kBirdVoiceFar);
  source.SetVolume(kFlapVolume);
  source.SetLoop(true);
  auto* voice = bird.AddComponent<BirdVoice>();
  voice->flaps = WorldClip("WingFlaps");
  voice->calls = WorldClipVariants("BirdCall", kBirdCallVariants);
  voice->source_ = engine::Ref<engine::AudioSource>(&source);
  return *voice;
}

void BirdVoice::Start() {
  damage_ = engine::Ref<DamageManager>(GetComponent<DamageManager>());
  // Each bird its own sequence, so a flock does not call in chorus.
  sequence_ = static_cast<uint32_t>(GetInstanceID() * 2654435761u) | 1u;
  next_call_ = engine::Time::time() + NextPause();
  auto* source = source_.Get();
  if (!source || !flaps || Dead()) return;
  source->SetClip(flaps);
  source->SetLoop(true);
  // Out of step with the rest of the flock.
  source->SetTime(static_cast<float>(flaps->length()) * static_cast<float>(sequence_ % 97) / 97.0f);
  source->Play();
}

bool BirdVoice::Dead() const {
  auto* damage = damage_.Get();
  return damage && (damage->isDead || damage->hp <= 0);
}

void BirdVoice::Silence() {
  silenced_ = true;
  if (auto* source = source_.Get()) source->Stop();
}

float BirdVoice::NextPause() {
  // A xorshift step: the bird's own numbers, apart from the game's.
  sequence_ ^= sequence_ << 13;
  sequence_ ^= sequence_ >> 17;
  sequence_ ^= sequence_ << 5;
  float share = static_cast<float>(sequence_ % 1000) / 1000.0f;
  return shortestPause + (std::max(longestPause, shortestPause) - shortestPause) * share;
}

void BirdVoice::Update() {
  if (silenced_) return;
  if (Dead()) {
    Silence();
    return;
  }
  auto* source = source_.Get();
  if (!source) return;
  bool still = engine::Time::timeScale() < kStillTimeScale;
  if (still && source->isPlaying()) source->Pause();
  if (!still && source->isPaused()) source->UnPause();
  if (engine::Time::time() < next_call_) return;
  next_call_ = engine::Time::time() + NextPause();
  if (calls.empty()) return;
  source->PlayOneShot(calls[sequence_ % calls.size()]);
  ++calls_made_;
}

bool BirdVoice::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name != "ApplyDamage") return false;
  if (!silenced_ && Dead()) Silence();
  // Only listens: the damage is the damage receivers' business.
  return false;
}

void BirdVoice::Report(nlohmann::ordered_json& fields) const {
  fields["callsMade"] = calls_made_;
  fields["silenced"] = silenced_;
  fields["nextCall"] = next_call_;
}

}  // namespace hunt::content
