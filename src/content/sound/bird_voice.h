#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace hunt {
class DamageManager;
}  // namespace hunt

namespace hunt::content {

// A flying bird heard from where it is: its wing beats loop while it flies and now and then it
// calls. Both stop for good once the bird is shot dead; the wings hold while the game stands still
// (paused). Calls come every `shortestPause` to
// `longestPause` seconds of game time, drawn from the bird's own sequence so they never touch the
// game's random numbers.
class BirdVoice : public engine::Component {
 public:
  // Adds the voice and its positional source to `bird`.
  static BirdVoice& Attach(engine::GameObject& bird);

  float shortestPause = 3;
  float longestPause = 9;
  std::shared_ptr<engine::AudioClip> flaps;
  std::vector<std::shared_ptr<engine::AudioClip>> calls;

  // Calls made since the bird woke.
  int callsMade() const { return calls_made_; }
  bool silenced() const { return silenced_; }

  // callsMade, silenced, nextCall.
  void Report(nlohmann::ordered_json& fields) const override;
  // A bullet's "ApplyDamage" that kills the bird silences it at once.
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool Dead() const;
  void Silence();
  float NextPause();
  engine::Ref<engine::AudioSource> source_;
  engine::Ref<DamageManager> damage_;
  uint32_t sequence_ = 1;
  float next_call_ = 0;
  int calls_made_ = 0;
  bool silenced_ = false;
};

}  // namespace hunt::content
