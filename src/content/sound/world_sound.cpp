#include "content/sound/world_sound.h"

#include "content/sound/bird_voice.h"
#include "content/sound/footsteps.h"
#include "content/sound/hit_sound.h"
#include "content/sound/world_audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace hunt::content {
namespace {

constexpr float kHunterStepVolume = 0.45f;
constexpr float kAnimalStepVolume = 0.7f;
// Wind is a bed under everything else, never in the way.
constexpr float kWindVolume = 0.18f;

}  // namespace

void AttachHunterSounds(engine::GameObject& rig, engine::Transform& camera) {
  camera.gameObject().AddComponent<engine::AudioListener>();
  Footsteps::Attach(rig, Placement::Plain, kHunterStepVolume);
  auto& wind = AddWorldSource(rig, Placement::Plain);
  wind.SetClip(WorldClip("WindLoop"));
  wind.SetLoop(true);
  wind.SetVolume(kWindVolume);
  wind.playOnAwake = true;
  // Heard whenever the hunter is on the field; the rig is shown after it is built.
  if (wind.isActiveAndEnabled() && wind.clip()) wind.Play();
  for (auto* source : rig.GetComponentsInChildren<engine::AudioSource>(true)) {
    auto& owner = source->gameObject();
    if (!owner.GetComponent<EffectsOutput>()) owner.AddComponent<EffectsOutput>();
  }
}

void AttachBirdSounds(engine::GameObject& bird) {
  BirdVoice::Attach(bird);
  HitSound::Attach(bird);
}

void AttachWalkerSounds(engine::GameObject& walker) {
  Footsteps::Attach(walker, Placement::Positional, kAnimalStepVolume);
  HitSound::Attach(walker);
}

void AttachTargetSounds(engine::GameObject& target) { HitSound::Attach(target); }

}  // namespace hunt::content
