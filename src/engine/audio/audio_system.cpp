#include "engine/audio/audio_system.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/instance_registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct System {
  std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
  std::vector<AudioSource*> sources;
  int hook = 0;

  void Tick() {
    for (auto* source : sources) source->SyncVoices();
    backend->Advance(Time::unscaledDeltaTime(), AudioListener::pause);
  }
};

// Never destroyed: sources still in the world when the process ends unregister from it and stop
// their voices after every ordinary static is gone.
System& Get() {
  static System* system = new System;
  return *system;
}

// Voices left over from sources of an earlier run are dropped with them.
const ResetHook kStopVoicesOnReset{"Audio voices", [] { Get().backend->StopAll(); }};

}  // namespace

AudioBackend& Audio::Backend() { return *Get().backend; }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  auto& system = Get();
  system.backend->StopAll();
  system.backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

namespace audio_system {

void Register(AudioSource* source) {
  auto& system = Get();
  // At the frame's start: a clip started during a frame has played nothing of it yet.
  if (system.hook == 0) system.hook = World::Get().AddHook(World::Phase::Input, [] { Get().Tick(); });
  if (std::find(system.sources.begin(), system.sources.end(), source) == system.sources.end()) {
    system.sources.push_back(source);
  }
}

void Unregister(AudioSource* source) { std::erase(Get().sources, source); }

}  // namespace audio_system
}  // namespace engine
