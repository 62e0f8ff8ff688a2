/*
 * Stores named volume values in a mixer and lets groups look them up when asked for their gain. A
 * group holds just the parameter's name and a weak link to its mixer, so a SetFloat shows in the
 * next Gain call without any notification, and a group does not keep its mixer alive.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/shortest_float.h"
#include "engine/core/trace.h"

namespace engine {

float AudioMixerGroup::Gain() const {
  auto mixer = mixer_.lock();
  float value = 1;
  if (!mixer || !mixer->GetFloat(volume_parameter_, value)) return 1;
  return std::clamp(value, 0.0f, 1.0f);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  // The mixer must be owned by a shared_ptr, or weak_from_this in AddGroup would give groups an
  // empty link.
  return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::string volumeParameter, float initial) {
  // An existing group keeps its own parameter; the volumeParameter and initial passed this time
  // are ignored.
  if (auto existing = FindGroup(name)) return existing;
  // try_emplace leaves a known parameter at its present value, so several groups can share one.
  // The name is copied here and moved into the group afterwards.
  parameters_.try_emplace(volumeParameter, std::isfinite(initial) ? initial : 1.0f);
  auto group = std::shared_ptr<AudioMixerGroup>(
      new AudioMixerGroup(std::move(name), std::move(volumeParameter), weak_from_this()));
  groups_.push_back(group);
  return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
  for (auto& group : groups_) {
    if (group->name() == name) return group;
  }
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  auto parameter = parameters_.find(name);
  if (parameter == parameters_.end()) {
    Debug::LogWarning(fmt::format("AudioMixer \"{}\" exposes no parameter \"{}\"; nothing set.", name_, name));
    return false;
  }
  if (!std::isfinite(value)) {
    Debug::LogWarning(fmt::format("AudioMixer \"{}\": {} is no value for \"{}\"; kept at {}.", name_, value, name,
                                  parameter->second));
    return false;
  }
  // Stored unclamped: after setting 1.5, GetFloat returns 1.5 while Gain returns 1.
  parameter->second = value;
  if (Trace::Enabled()) Trace::Emit("mixer", {{"parameter", name}, {"value", ShortestDecimal(value)}});
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  auto parameter = parameters_.find(name);
  if (parameter == parameters_.end()) return false;
  value = parameter->second;
  return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
  std::vector<std::string> names;
  for (auto& [name, value] : parameters_) names.push_back(name);
  return names;
}

}  // namespace engine
