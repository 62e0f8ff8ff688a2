#include "services/sound/qnt_sfx_controller.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "foundation/persistent_instance.h"

namespace hunt {
namespace {

constexpr std::string_view kMusicSource = "BGAudioSource";
constexpr std::string_view kEffectSource = "SFXAudioSource";

// The clip member each effect plays; the music types have none and replay the source's clip.
nlohmann::ordered_json EffectClip(SoundType type) {
  switch (type) {
    case SoundType::GameSplash:
      return "SplashScreen";
    case SoundType::LevelComplete:
      return "LevelComplete";
    case SoundType::LevelFailed:
      return "LevelFailed";
    case SoundType::ButtonPressed:
      return "ButtonPress";
    case SoundType::CountDown:
      return "CountDown";
    case SoundType::VirtualItemPurchased:
      return "VirtualItemPurchase";
    case SoundType::MenusMusic:
    case SoundType::GamePlayMusic:
      break;
  }
  return nullptr;
}

// The music clip of a loop or cross-fade request; null for a type that is not music.
nlohmann::ordered_json MusicClip(SoundType type) {
  if (type == SoundType::MenusMusic || type == SoundType::GamePlayMusic) return EnumName(type);
  return nullptr;
}

void Record(std::string_view source, nlohmann::ordered_json clip, std::string_view action) {
  if (!engine::Trace::Enabled()) return;
  engine::Trace::Emit("sound",
                      {{"source", source}, {"clip", std::move(clip)}, {"action", action}, {"volume", nullptr}});
}

}  // namespace

void QNT_SFXController::Awake() { ClaimPersistentInstance(instance_, this); }

// Mixer volumes, effects and the music cross-fade need the audio backend; until it lands each
// request is only recorded.
void QNT_SFXController::LoadDefaultVolumes() { Record("SoundMixer", nullptr, "load_volumes"); }

void QNT_SFXController::PlaySingleSFX(SoundType audioType) { Record(kEffectSource, EffectClip(audioType), "play"); }

void QNT_SFXController::PlayMusicLoop(SoundType audioType) {
  if (audioType == SoundType::MenusMusic) {
    // The menu screens all ask for it; a running loop carries on across them.
    bool running = Initialized;
    Initialized = true;
    Record(kMusicSource, MusicClip(audioType), running ? "continue" : "play");
    return;
  }
  Record(kMusicSource, MusicClip(audioType), audioType == SoundType::GamePlayMusic ? "play" : "none");
}

void QNT_SFXController::StopMusicLoop() {
  Initialized = false;
  Record(kMusicSource, nullptr, "stop");
}

void QNT_SFXController::CrossFadeMusicLoop(SoundType audioType) {
  if (audioType == SoundType::GamePlayMusic) Initialized = false;
  Record(kMusicSource, MusicClip(audioType), "crossfade");
}

void QNT_SFXController::PauseMusicSource() { Record(kMusicSource, nullptr, "pause"); }

void QNT_SFXController::ResumeMusicSource() { Record(kMusicSource, nullptr, "resume"); }

void QNT_SFXController::Report(nlohmann::ordered_json& fields) const { fields["Initialized"] = Initialized; }

}  // namespace hunt
