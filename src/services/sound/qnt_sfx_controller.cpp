/*
 * Turns sound requests into work on two audio sources and a mixer, and records them in the trace.
 * A SoundType is looked up in a constant table that leads to the clip held by the controller,
 * which is then put on the music or effect source. Cross-fades run as a coroutine in two halves,
 * the first starting the second. The Initialized flag is shared by the music calls and decides
 * whether a menu request starts the loop or lets it run on. Volume settings go to the mixer,
 * separately from the music source's own volume, which the fades change.
 */
#include "services/sound/qnt_sfx_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "foundation/json_members.h"
#include "foundation/persistent_instance.h"
#include "services/save/save_data.h"

namespace hunt {
namespace {

// The two source names serve as names for the child objects made in Awake, as trace sources and in
// log messages, so a change here shows in all three.
constexpr std::string_view kMusicSource = "BGAudioSource";
constexpr std::string_view kEffectSource = "SFXAudioSource";
constexpr std::string_view kMixer = "SoundMixer";
// These are both the mixer's parameter names and the keys under which Report lists their values.
constexpr const char* kMusicVolume = "MusicVolume";
constexpr const char* kSFXVolume = "SFXVolume";

using ClipMember = std::shared_ptr<engine::AudioClip> QNT_SFXController::*;
// One row ties a SoundType to its clip. Holding a pointer to member rather than a clip lets the
// table be constant while the clip is read from the controller at the time of use.
struct ClipSlot {
  SoundType type;
  std::string_view member;
  ClipMember clip;
};

// Every clip member, the effects first with the type each answers to.
constexpr std::array<ClipSlot, 8> kClips{{
    {SoundType::GameSplash, "SplashScreen", &QNT_SFXController::SplashScreen},
    {SoundType::LevelComplete, "LevelComplete", &QNT_SFXController::LevelComplete},
    {SoundType::LevelFailed, "LevelFailed", &QNT_SFXController::LevelFailed},
    {SoundType::ButtonPressed, "ButtonPress", &QNT_SFXController::ButtonPress},
    {SoundType::CountDown, "CountDown", &QNT_SFXController::CountDown},
    {SoundType::VirtualItemPurchased, "VirtualItemPurchase", &QNT_SFXController::VirtualItemPurchase},
    {SoundType::MenusMusic, "MenusMusic", &QNT_SFXController::MenusMusic},
    {SoundType::GamePlayMusic, "GamePlayMusic", &QNT_SFXController::GamePlayMusic},
}};

bool IsMusic(SoundType type) { return type == SoundType::MenusMusic || type == SoundType::GamePlayMusic; }

// The type must have a row in kClips, so a new SoundType needs one before it is requested.
const ClipSlot& SlotOf(SoundType type) {
  return *std::find_if(kClips.begin(), kClips.end(), [type](const ClipSlot& slot) { return slot.type == type; });
}

// An empty name becomes JSON null, the trace's way of saying that no clip is involved.
nlohmann::ordered_json Name(std::string_view member) {
  return member.empty() ? nullptr : nlohmann::ordered_json(member);
}
nlohmann::ordered_json Volume(std::optional<float> volume) { return volume ? FloatToJson(*volume) : nullptr; }

void Record(std::string_view source, nlohmann::ordered_json clip, std::string_view action,
            std::optional<float> volume = std::nullopt) {
  // Leaves before the event is built, so a request costs little while tracing is off.
  if (!engine::Trace::Enabled()) return;
  engine::Trace::Emit("sound",
                      {{"source", source}, {"clip", std::move(clip)}, {"action", action}, {"volume", Volume(volume)}});
}

// The source a request plays on; an authored one that was destroyed since is logged.
engine::AudioSource* Source(const engine::Ref<engine::AudioSource>& source, std::string_view name) {
  if (auto* live = source.Get()) return live;
  engine::Debug::LogError(fmt::format("QNT_SFXController: {} is gone; the request is dropped.", name));
  return nullptr;
}

engine::Ref<engine::AudioSource> MakeSource(engine::GameObject& owner, std::string_view name, bool loop) {
  auto* source = engine::GameObject::Create(std::string(name), &owner.transform())->AddComponent<engine::AudioSource>();
  source->SetLoop(loop);
  return engine::Ref<engine::AudioSource>(source);
}

// Puts `member`'s clip on `source` and plays it; a clip that was never authored is logged.
void PlayClip(engine::AudioSource& source, const std::shared_ptr<engine::AudioClip>& clip, std::string_view member) {
  if (!clip) {
    engine::Debug::LogWarning(fmt::format("QNT_SFXController: no {} clip is set; nothing plays.", member));
    return;
  }
  source.SetClip(clip);
  source.Play();
}

}  // namespace

void QNT_SFXController::Awake() {
  // A component that does not get the claim must stop here, or it would add audio sources of its
  // own.
  if (!ClaimPersistentInstance(instance_, this)) return;
  if (!BGAudioSource) BGAudioSource = MakeSource(gameObject(), kMusicSource, true);
  if (!SFXAudioSource) SFXAudioSource = MakeSource(gameObject(), kEffectSource, false);
}

void QNT_SFXController::Initialize() { LoadDefaultVolumes(); }

void QNT_SFXController::PlayMusicLoop(SoundType audioType) {
  if (!IsMusic(audioType)) {
    Record(kMusicSource, nullptr, "none");
    return;
  }
  auto* music = Source(BGAudioSource, kMusicSource);
  const ClipSlot& slot = SlotOf(audioType);
  // Only the menu music has this check; a request for the gameplay music restarts it each time.
  if (audioType == SoundType::MenusMusic && Initialized) {
    // The menu screens all ask for it; a running loop carries on across them.
    Record(kMusicSource, Name(slot.member), "continue");
    return;
  }
  // Stays empty for the gameplay music, which plays at whatever volume the source already has, so
  // the trace shows null.
  std::optional<float> volume;
  if (audioType == SoundType::MenusMusic) {
    Initialized = true;
    volume = MenusMusicVolume;
    if (music) music->SetVolume(MenusMusicVolume);
  }
  // Recorded before the clip is checked, so the trace shows the request even when the source is
  // gone or no clip is set.
  Record(kMusicSource, Name(slot.member), "play", volume);
  if (music) PlayClip(*music, this->*slot.clip, slot.member);
}

void QNT_SFXController::PauseMusicLoop() {
  Record(kMusicSource, nullptr, "pause");
  if (auto* music = Source(BGAudioSource, kMusicSource)) music->Pause();
}

void QNT_SFXController::ResumMusicLoop() {
  Record(kMusicSource, nullptr, "resume");
  if (auto* music = Source(BGAudioSource, kMusicSource)) music->UnPause();
}

void QNT_SFXController::StopMusicLoop() {
  // Without this the next menu request would count as a "continue" and leave the music stopped.
  Initialized = false;
  Record(kMusicSource, nullptr, "stop");
  if (auto* music = Source(BGAudioSource, kMusicSource)) music->Stop();
}

void QNT_SFXController::CrossFadeMusicLoop(SoundType audioType) {
  // The gameplay music takes over the source, so a later menu request has to start its loop
  // afresh.
  if (audioType == SoundType::GamePlayMusic) Initialized = false;
  std::shared_ptr<engine::AudioClip> target;
  std::string_view member;
  if (IsMusic(audioType)) {
    member = SlotOf(audioType).member;
    target = this->*SlotOf(audioType).clip;
  }
  Record(kMusicSource, Name(member), "crossfade");
  StartCoroutine(FadeSwitchAudio(SoundFadeDuration, FadeType::Out, std::move(target)));
}

// Each half moves the music volume toward GamePlayVolume over `timer` seconds of unscaled time,
// one step a frame; the out half ends by starting the new clip and the in half.
engine::Routine QNT_SFXController::FadeSwitchAudio(float timer, FadeType fadeType,
                                                   std::shared_ptr<engine::AudioClip> audio) {
  const float start = fadeType == FadeType::In ? 0.0f : 1.0f;
  float progress = 0;
  do {
    // A fade of no length (or a broken one) is done in its first step.
    progress += timer > 0 ? engine::Time::unscaledDeltaTime() / timer : 2.0f;
    // Looked up again in each step, because the source can be destroyed while the coroutine waits
    // for a frame. The fade then runs to its end without it.
    if (auto* music = BGAudioSource.Get()) {
      music->SetVolume(std::lerp(start, GamePlayVolume, std::clamp(progress, 0.0f, 1.0f)));
    }
    co_await engine::NextFrame{};
  } while (progress <= 1);

  auto* music = BGAudioSource.Get();
  nlohmann::ordered_json member = nullptr;
  // Finds the name of the clip by comparing pointers. When several members share one clip the last
  // row wins, and the music rows come last in the table.
  for (auto& slot : kClips) {
    if (audio && this->*slot.clip == audio) member = slot.member;
  }
  if (fadeType == FadeType::In) {
    Record(kMusicSource, member, "fade_done", music ? std::optional(music->volume()) : std::nullopt);
    co_return;
  }
  Record(kMusicSource, member, "fade_in");
  if (music) {
    // No target (a type that is not music) fades into silence.
    music->SetClip(audio);
    if (audio) music->Play();
  }
  // The clip is handed on to the in half, which needs it only to name it in the trace; this is its
  // last use here, so it can be moved.
  StartCoroutine(FadeSwitchAudio(SoundFadeDuration, FadeType::In, std::move(audio)));
}

void QNT_SFXController::PlaySingleSFX(SoundType audioType) {
  auto* effects = Source(SFXAudioSource, kEffectSource);
  if (IsMusic(audioType)) {
    Record(kEffectSource, nullptr, "play");
    // Replays the clip the latest effect left on the source; if there is none, nothing plays.
    if (effects && effects->clip()) effects->Play();
    return;
  }
  const ClipSlot& slot = SlotOf(audioType);
  Record(kEffectSource, Name(slot.member), "play");
  if (effects) PlayClip(*effects, this->*slot.clip, slot.member);
}

void QNT_SFXController::SetMixerVolume(const char* parameter, float volume) {
  if (!SoundMixer) {
    engine::Debug::LogWarning(fmt::format("QNT_SFXController has no SoundMixer; {} stays as it is.", parameter));
    return;
  }
  SoundMixer->SetFloat(parameter, volume);
}

void QNT_SFXController::SetMusicVolume(float volume) {
  Record(kMixer, nullptr, "music_volume", volume);
  SetMixerVolume(kMusicVolume, volume);
}

void QNT_SFXController::SetSFXVolume(float volume) {
  Record(kMixer, nullptr, "sfx_volume", volume);
  SetMixerVolume(kSFXVolume, volume);
}

void QNT_SFXController::LoadDefaultVolumes() {
  // Recorded before the save record is looked up, so this event alone does not show that the
  // volumes changed.
  Record(kMixer, nullptr, "load_volumes");
  const SaveData* record = SaveData::Instance();
  if (!record) {
    engine::Debug::LogWarning("QNT_SFXController: no save record is loaded; the mixer volumes stay as they are.");
    return;
  }
  // Calls SetMixerVolume directly rather than SetMusicVolume and SetSFXVolume, so that a load
  // leaves a single "load_volumes" event in the trace instead of three.
  SetMixerVolume(kMusicVolume, record->MusicVolume);
  SetMixerVolume(kSFXVolume, record->SFXVolume);
}

void QNT_SFXController::Report(nlohmann::ordered_json& fields) const {
  fields["Initialized"] = Initialized;
  fields["SoundFadeDuration"] = SoundFadeDuration;
  fields["MenusMusicVolume"] = MenusMusicVolume;
  fields["GamePlayVolume"] = GamePlayVolume;
  for (auto& slot : kClips) {
    auto& clip = this->*slot.clip;
    fields[std::string(slot.member)] = clip ? nlohmann::ordered_json(clip->name()) : nullptr;
  }
  fields["BGAudioSource"] = engine::ReportValue(BGAudioSource);
  fields["SFXAudioSource"] = engine::ReportValue(SFXAudioSource);
  fields["SoundMixer"] = SoundMixer ? nlohmann::ordered_json(SoundMixer->name()) : nullptr;
  for (const char* parameter : {kMusicVolume, kSFXVolume}) {
    float value = 0;
    // The value counts only when GetFloat succeeds; without a mixer, or with a parameter it cannot
    // read, the field is null.
    fields[parameter] = SoundMixer && SoundMixer->GetFloat(parameter, value) ? nlohmann::ordered_json(value) : nullptr;
  }
}

}  // namespace hunt
