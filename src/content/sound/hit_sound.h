#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace hunt::content {

// A dull thump heard where a bullet strikes whatever this is on (a bird, a deer, a target). It
// listens for the "ApplyDamage" a bullet sends up the struck object's parents, and plays on an
// object of its own at this object's position, so the sound rings on after a bird falls or a
// target is cleared.
class HitSound : public engine::Component {
 public:
  static HitSound& Attach(engine::GameObject& target);

  std::shared_ptr<engine::AudioClip> clip;
  float volume = 0.9f;

  // Thumps played since the object woke.
  int hits() const { return hits_; }

  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  // hits.
  void Report(nlohmann::ordered_json& fields) const override;

 private:
  int hits_ = 0;
};

}  // namespace hunt::content
