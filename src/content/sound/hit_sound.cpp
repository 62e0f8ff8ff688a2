#include "content/sound/hit_sound.h"

#include "content/sound/world_audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace hunt::content {
namespace {

constexpr float kHitSoundNear = 2;
constexpr float kHitSoundFar = 150;
// The thump's object outlives its clip by this much (seconds of game time).
constexpr float kLinger = 0.25f;

}  // namespace

HitSound& HitSound::Attach(engine::GameObject& target) {
  auto* sound = target.AddComponent<HitSound>();
  sound->clip = WorldClip("BulletHit");
  return *sound;
}

bool HitSound::OnMessage(std::string_view name, const engine::MessageArg&) {
  // Only listens: the bullet's damage is taken by the damage receivers, as before.
  if (name != "ApplyDamage" || !clip || !isActiveAndEnabled()) return false;
  auto* thump = engine::GameObject::Create("HitSound");
  thump->transform().SetPosition(transform().position());
  auto& source = AddWorldSource(*thump, Placement::Positional, kHitSoundNear, kHitSoundFar);
  source.SetVolume(volume);
  source.PlayOneShot(clip);
  engine::Destroy(thump, static_cast<float>(clip->length()) + kLinger);
  ++hits_;
  return false;
}

void HitSound::Report(nlohmann::ordered_json& fields) const { fields["hits"] = hits_; }

}  // namespace hunt::content
