#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace hunt::content {

// The sound controller's effects group ("SFX", gain "SFXVolume"), which the settings' sound switch
// turns down; null while no sound controller with a mixer is awake.
std::shared_ptr<engine::AudioMixerGroup> EffectsGroup();

// Puts every audio source of its object that has no mixer group into the effects group, once the
// scene has woken (the sound controller may wake after the objects that make sounds).
class EffectsOutput : public engine::Component {
 public:
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override { Route(); }
  void Start() override { Route(); }

 private:
  void Route();
};

enum class Placement {
  Plain,       // heard the same wherever it is (the hunter's own sounds, ambience)
  Positional,  // heard from where its object is
};

// Adds an audio source for world sound to `object`, played into the effects group. A positional
// one is full within `nearMetres` and silent beyond `farMetres`.
engine::AudioSource& AddWorldSource(engine::GameObject& object, Placement placement, float nearMetres = 1,
                                    float farMetres = 150);

// The clip at "Sound/<name>"; an error is logged when there is none (the clips are not registered).
std::shared_ptr<engine::AudioClip> WorldClip(std::string_view name);
// "<stem>1" .. "<stem><count>", leaving out any that is missing (logged).
std::vector<std::shared_ptr<engine::AudioClip>> WorldClipVariants(std::string_view stem, int count);

}  // namespace hunt::content
