/*
 * Connects world sounds to the effects mixer group and loads their clips. A source made by
 * AddWorldSource gets the group at once if a controller has one; otherwise the EffectsOutput
 * beside it tries again in Awake and Start. Clip loading is separate from routing, and a missing
 * clip comes back as null.
 */
#include "content/sound/world_audio.h"

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "services/sound/qnt_sfx_controller.h"

namespace hunt::content {

std::shared_ptr<engine::AudioMixerGroup> EffectsGroup() {
  auto* controller = QNT_SFXController::Instance();
  if (!controller || !controller->SoundMixer) return nullptr;
  return controller->SoundMixer->FindGroup("SFX");
}

void EffectsOutput::Route() {
  auto group = EffectsGroup();
  if (!group) return;
  for (auto* source : gameObject().GetComponents<engine::AudioSource>()) {
    // Sources that already have a group keep it, so running this again in Start changes only what
    // Awake could not route.
    if (!source->outputAudioMixerGroup) source->outputAudioMixerGroup = group;
  }
}

void EffectsOutput::Report(nlohmann::ordered_json& fields) const {
  // An object without audio sources also reports true.
  bool routed = true;
  for (auto* source : gameObject().GetComponents<engine::AudioSource>())
    routed &= source->outputAudioMixerGroup != nullptr;
  fields["routed"] = routed;
}

engine::AudioSource& AddWorldSource(engine::GameObject& object, Placement placement, float nearMetres,
                                    float farMetres) {
  auto* source = object.AddComponent<engine::AudioSource>();
  if (placement == Placement::Positional) {
    source->SetSpatialBlend(1);
    source->SetMaxDistance(farMetres);
    source->SetMinDistance(nearMetres);
  }
  source->outputAudioMixerGroup = EffectsGroup();
  if (!object.GetComponent<EffectsOutput>()) object.AddComponent<EffectsOutput>();
  return *source;
}

std::shared_ptr<engine::AudioClip> WorldClip(std::string_view name) {
  auto path = fmt::format("Sound/{}", name);
  auto clip = engine::AudioClips::Load(path);
  if (!clip) engine::Debug::LogError(fmt::format("World sound: no clip at \"{}\"; it stays silent.", path));
  return clip;
}

std::vector<std::shared_ptr<engine::AudioClip>> WorldClipVariants(std::string_view stem, int count) {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  for (int i = 1; i <= count; ++i) {
    // A missing clip closes the gap: with count 3 and no "2", the result holds "1" and "3", so an
    // index does not give the clip's number.
    if (auto clip = WorldClip(fmt::format("{}{}", stem, i))) clips.push_back(std::move(clip));
  }
  return clips;
}

}  // namespace hunt::content
