#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {
namespace {

// In the order they were enabled; a listener leaves when disabled or destroyed. Never destroyed:
// listeners still in the world when the process ends leave it after every ordinary static is gone.
std::vector<AudioListener*>& Enabled() {
  static auto* listeners = new std::vector<AudioListener*>;
  return *listeners;
}

const ResetHook kForgetListeners{"AudioListener listeners", [] { Enabled().clear(); }};

}  // namespace

AudioListener* AudioListener::Current() { return Enabled().empty() ? nullptr : Enabled().front(); }

Vector3 AudioListener::position() const { return transform().position(); }

Vector3 AudioListener::right() const { return transform().right(); }

AudioListener::~AudioListener() { std::erase(Enabled(), this); }

void AudioListener::OnEnable() {
  auto& listeners = Enabled();
  if (std::find(listeners.begin(), listeners.end(), this) == listeners.end()) listeners.push_back(this);
}

void AudioListener::OnDisable() { std::erase(Enabled(), this); }

void AudioListener::Report(nlohmann::ordered_json& fields) const { fields["current"] = Current() == this; }

}  // namespace engine
