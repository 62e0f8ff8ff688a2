/*
 * Registers a builder that makes the sound controller with its mixer, its two sources and its
 * clips. The mixer and its groups come first, because each source is handed its group as it is
 * made. The asset's numbers and clips are then laid over the component's defaults. A number out of
 * range or a sound that fails to load is logged, and the build still goes on to return the root.
 */
#include "content/templates/sound_controller_template.h"

#include <cmath>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "content/scenes/game_play/content_reader.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "services/sound/qnt_sfx_controller.h"

namespace hunt::content {
namespace {

constexpr const char* kSoundControllerAsset = "Content/Sound/SoundController";
constexpr float kLongestFade = 10;

// A number of the asset within `low`..`high`; anything else is logged and keeps `out`.
void ReadRanged(const ContentReader& reader, const char* name, float low, float high, float& out) {
  float value = out;
  if (!reader.Read(name, value)) return;
  // Both ends are allowed, so a volume of 0 or 1 is taken. A volume of 1.2 is dropped, not clamped
  // to 1, and the value already in `out` stays.
  if (value < low || value > high) {
    engine::Debug::LogWarning(
        fmt::format("{}: {} {} is outside {}..{}; keeping {}", reader.context(), name, value, low, high, out));
    return;
  }
  out = value;
}

void ReadClips(const ContentReader& clips, QNT_SFXController& controller) {
  // Ties a member of the asset's "Clips" to the controller field it fills, through a pointer to
  // member, so one loop serves all the slots. A further clip needs its field and a row in kSlots.
  struct Slot {
    const char* member;
    std::shared_ptr<engine::AudioClip> QNT_SFXController::*clip;
  };
  static constexpr Slot kSlots[] = {
      {"SplashScreen", &QNT_SFXController::SplashScreen},
      {"MenusMusic", &QNT_SFXController::MenusMusic},
      {"GamePlayMusic", &QNT_SFXController::GamePlayMusic},
      {"LevelComplete", &QNT_SFXController::LevelComplete},
      {"LevelFailed", &QNT_SFXController::LevelFailed},
      {"CountDown", &QNT_SFXController::CountDown},
      {"ButtonPress", &QNT_SFXController::ButtonPress},
      {"VirtualItemPurchase", &QNT_SFXController::VirtualItemPurchase},
  };
  for (auto& slot : kSlots) {
    std::string path;
    if (!clips.Read(slot.member, path)) continue;
    // Assigned before the check, so a path that yields no sound leaves the field null, while a
    // member that can't be read leaves the field as it was.
    controller.*slot.clip = engine::AudioClips::Load(path);
    if (!(controller.*slot.clip)) {
      engine::Debug::LogError(
          fmt::format("{}: no sound at \"{}\"; {} has no clip", clips.context(), path, slot.member));
    }
  }
}

engine::Ref<engine::AudioSource> MakeSource(engine::Transform& parent, const char* name, bool loop,
                                            std::shared_ptr<engine::AudioMixerGroup> group) {
  auto* source = engine::GameObject::Create(name, &parent)->AddComponent<engine::AudioSource>();
  source->SetLoop(loop);
  source->outputAudioMixerGroup = std::move(group);
  return engine::Ref<engine::AudioSource>(source);
}

engine::GameObject* BuildSoundController(engine::Transform* parent) {
  auto* root = engine::GameObject::Create("SFXController", parent);
  auto* controller = root->AddComponent<QNT_SFXController>();
  auto mixer = engine::AudioMixer::Create("SoundMixer");
  auto music = mixer->AddGroup("Music", "MusicVolume");
  auto effects = mixer->AddGroup("SFX", "SFXVolume");
  controller->SoundMixer = mixer;
  controller->BGAudioSource = MakeSource(root->transform(), "BGAudioSource", true, music);
  controller->SFXAudioSource = MakeSource(root->transform(), "SFXAudioSource", false, effects);

  // From here on the fields already hold the component's defaults, which are what ReadRanged falls
  // back on and prints as the value kept.
  auto asset = LoadContentAsset(kSoundControllerAsset);
  ContentReader reader(asset, kSoundControllerAsset);
  ReadRanged(reader, "SoundFadeDuration", 0, kLongestFade, controller->SoundFadeDuration);
  ReadRanged(reader, "MenusMusicVolume", 0, 1, controller->MenusMusicVolume);
  ReadRanged(reader, "GamePlayVolume", 0, 1, controller->GamePlayVolume);
  ReadClips(reader.Child("Clips"), *controller);
  return root;
}

}  // namespace

void RegisterSoundControllerTemplate() {
  engine::Resources::RegisterTemplate(kSoundControllerTemplate, BuildSoundController);
}

}  // namespace hunt::content
