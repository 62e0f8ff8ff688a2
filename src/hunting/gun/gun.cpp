/*
 * Runs a rifle as a five-state action held in gunState, with its rounds in Clip, AmmoIn and
 * AmmoPack. Shoot fires only from kReady, whether called from outside or by AutoFire in the
 * physics step. RunAction, stepped from Update, then carries the gun through cool-down, bolt work
 * and reload back to kReady by following the progress of the animation clips. AimOrigin and
 * AimDirection serve both the bullets and the auto-fire ray. The zoom calls only set Zooming and
 * IndexZoom, and UpdateGun eases the camera towards them. Awake must record the rest pose first,
 * since sway and SetActive build on it.
 */
#include "hunting/gun/gun.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/report_fields.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "hunting/damage/damage_manager.h"
#include "packages/weapon_kit/bullet.h"
#include "packages/weapon_kit/fps_controller.h"
#include "services/save/save_data.h"

namespace hunt {
namespace {

// Subtracted from the rest position, so a gun starts one unit low and UpdateFixedGun eases it up
// into view.
constexpr engine::Vector3 kBelowRest{0, 1, 0};
constexpr float kClipFade = 0.5f;
constexpr float kBoltLoaded = 0.9f;
constexpr float kReloadDone = 0.8f;
constexpr float kMuzzleFlashLife = 3;
constexpr float kShellLife = 5;
constexpr float kLowestPitch = 0.5f;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// A random integer of [-spread, spread), 0 without spread.
int SpreadDraw(int spread) { return spread > 0 ? engine::Random::Range(-spread, spread) : 0; }

// Blends two rotations component by component and normalises the result. A quaternion and its
// negative are the same rotation, so a negative dot flips the target's sign and the blend takes
// the shorter way round.
engine::Quaternion Nlerp(engine::Quaternion from, engine::Quaternion to, float t) {
  t = Clamp01(t);
  float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
  float sign = dot < 0 ? -1.0f : 1.0f;
  engine::Quaternion q{from.x + (to.x * sign - from.x) * t, from.y + (to.y * sign - from.y) * t,
                       from.z + (to.z * sign - from.z) * t, from.w + (to.w * sign - from.w) * t};
  float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // Written as a negation so that a NaN length also ends here instead of being divided by.
  if (!(length > 0)) return to;
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// Returns null for an empty path or a failed template, so a gun without shells or muzzle effects
// needs no special case beyond the callers' null checks.
engine::GameObject* Spawn(const std::string& path, engine::Vector3 position, engine::Quaternion rotation) {
  if (path.empty()) return nullptr;
  engine::GameObject* spawned = engine::Resources::Instantiate(path);
  if (!spawned) return nullptr;
  spawned->transform().SetPosition(position);
  spawned->transform().SetRotation(rotation);
  return spawned;
}

}  // namespace

void Gun::Awake() {
  // The rest pose is read before the gun is lowered; the other way round, the lowered position
  // would become the rest that the sway returns to.
  rotationTemp = transform().localRotation;
  positionTemp = transform().localPosition;
  transform().localPosition = positionTemp - kBelowRest;
  audiosource = GetComponent<engine::AudioSource>();
  FPSmotor = transform().root().gameObject().GetComponentInChildren<weapon_kit::FPSController>(true);
  Zooming = false;
  if (NormalCamera) fovTemp = NormalCamera->fieldOfView;
  // AmmoIn is the single round in the chamber; the rest wait in Clip.
  if (AmmoIn > 1) AmmoIn = 1;
}

void Gun::Start() {
  if (!animation) animation = GetComponent<engine::Animation>();
}

// Both switching on and switching off leave the gun lowered and unzoomed. The field of view is set
// back at once, because UpdateGun stops easing it while the gun is inactive.
void Gun::SetActive(bool active) {
  Active = active;
  gameObject().SetActive(active);
  IndexZoom = 0;
  Zooming = false;
  transform().localPosition = positionTemp - kBelowRest;
  if (NormalCamera) NormalCamera->fieldOfView = fovTemp;
}

// The plain field of view is passed in rather than read from the camera, which may be partway
// through a zoom at that moment.
void Gun::SetCamera(engine::Camera* camera, float plainFieldOfView) {
  NormalCamera = camera;
  fovTemp = plainFieldOfView;
}

void Gun::FixedUpdate() {
  UpdateFixedGun();
  if (auto* save = SaveData::Instance(); save && save->AutoFire) AutoFire();
}

void Gun::Update() { UpdateGun(); }

void Gun::LateUpdate() { UpdateScopeOverlay(); }

void Gun::UpdateFixedGun() {
  if (!FPSmotor || !Active) return;
  // Half the motor's velocity picks the sway: a velocity of 5 gives 2.5 and the widest, fastest
  // sway, 3 gives 1.5 and the middle one, and 1 gives 0.5 and the still one.
  float speed = std::clamp(FPSmotor->MotorVelocity().Magnitude() * 0.5f, 0.0f, 10.0f);
  float amplitude = 0.1f;
  float frequency = 1;
  if (speed > 2) {
    amplitude = 0.2f;
    frequency = 1.4f;
  } else if (speed < 1) {
    amplitude = 0.05f;
    // With frequency 0 the sine is 0 and the cosine 1, so a nearly still hunter holds the gun at a
    // constant 0.05 * 0.3 = 0.015 above rest.
    frequency = 0;
  }
  float t = engine::Time::time();
  float dt = engine::Time::fixedDeltaTime();
  engine::Vector3 target = positionTemp + engine::Vector3{amplitude * std::sin(frequency * t * 5) * 0.2f,
                                                          amplitude * std::cos(frequency * t * 10) * 0.3f, 0};
  engine::Vector3& position = transform().localPosition;
  // Covers a share of the remaining way each step, 0.08 of it for a step of 0.02 s. The same
  // easing raises a gun that SetActive has lowered.
  position += (target - position) * Clamp01(dt * 4);

  engine::Vector3 rest = rotationTemp.EulerAngles();
  engine::Quaternion tilt = engine::Quaternion::Euler(
      rest.x + FPSmotor->rotationDelta.x, rest.y + FPSmotor->rotationDelta.y, rest.z + FPSmotor->moveInput.x * 7);
  transform().localRotation = Nlerp(transform().localRotation, tilt, dt * 3);
}

engine::Vector3 Gun::AimOrigin() const {
  // The screen centre at depth 0 is the camera's own position.
  return NormalCamera ? NormalCamera->transform().position() : transform().position();
}

// Each call draws its spread anew, so every bullet of a shot gets its own direction. One unit of
// offset or spread is 0.001 of the direction: a Spread of 5 draws -5 to 4, which shifts an axis by
// -0.005 to 0.004.
engine::Vector3 Gun::AimDirection() const {
  engine::Vector3 forward = NormalCamera ? NormalCamera->transform().forward() : transform().forward();
  float r1 = static_cast<float>(SpreadDraw(Spread));
  float r2 = static_cast<float>(SpreadDraw(Spread));
  float r3 = static_cast<float>(SpreadDraw(Spread));
  return forward + engine::Vector3{(Offset.x + r1) * 0.001f, (Offset.y + r2) * 0.001f, r3 * 0.001f};
}

// Tests only the first thing the ray meets, so cover in front of a bird holds fire. It may call
// Shoot on every physics step, since Shoot itself enforces the fire rate and the state.
void Gun::AutoFire() {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(AimOrigin(), AimDirection(), &hit, kAutoFireRange)) return;
  engine::GameObject& struck = hit.gameObject();
  if (struck.CompareTag("Targets")) {
    Shoot();
  } else if (struck.CompareTag("Bird")) {
    auto* damage = struck.GetComponentInParent<DamageManager>();
    if (damage && !damage->isDead) Shoot();
  }
}

void Gun::Shoot() {
  if (!Active) return;
  float now = engine::Time::time();
  // With FireRate 0.2 and a last shot at 10.0, the next needs a time past 10.2 and an action that
  // is back in kReady.
  if (!(now > timefire + FireRate) || gunState != kReady) return;
  if (AmmoIn > 0) {
    if (FPSmotor) FPSmotor->Recoil = KickPower;
    Play(SoundGunFire);
    engine::Quaternion rotation = NormalCamera ? NormalCamera->transform().rotation() : transform().rotation();
    for (int i = 0; i < BulletNum && !Bullets.empty(); ++i) {
      engine::GameObject* bullet = Spawn(Bullets, AimOrigin(), rotation);
      if (!bullet) break;
      engine::Vector3 direction = AimDirection();
      // A bullet with its own flight component is given the direction; other templates are turned
      // to face it instead.
      if (auto* flight = bullet->GetComponent<weapon_kit::Bullet>()) {
        flight->SetForward(direction);
      } else {
        bullet->transform().SetRotation(weapon_kit::LookRotation(direction));
      }
      engine::Destroy(bullet, LifeTimeBullet);
      if (MuzzlePoint) {
        if (auto* flash = Spawn(MuzzleFX, MuzzlePoint->position(), MuzzlePoint->rotation())) {
          // Parented to the muzzle so that the flash follows the gun while it recoils and sways.
          flash->transform().SetParent(MuzzlePoint.Get());
          engine::Destroy(flash, kMuzzleFlashLife);
        }
      }
    }
    // Allows the bolt work after this shot to throw out one shell again.
    boltout = false;
    ShootAnimation();
    timefire = cooldowntime = now;
    if (SemiAuto) {
      // A semi-automatic has no bolt phase, so the shell leaves here and the next round moves from
      // Clip to the chamber within the same call.
      EjectShell();
      if (Clip <= 0) {
        gunState = kReloadRequested;
      } else {
        Clip -= 1;
        AmmoIn = 1;
      }
    } else {
      AmmoIn -= 1;
      gunState = kCoolDown;
    }
  }
  // Overrides the cool-down set above when the clip is empty, so the last shot leads straight to a
  // reload. It also turns a trigger pull on an empty gun into a reload request.
  if (Clip <= 0) gunState = kReloadRequested;
}

void Gun::EjectShell() {
  if (!ShellSpawn) return;
  engine::GameObject* shell = Spawn(Shell, ShellSpawn->position(), ShellSpawn->rotation());
  if (!shell) return;
  if (auto* body = shell->GetComponent<engine::Rigidbody>()) {
    body->AddForce(ShellSpawn->right() * 2.0f);
    engine::Quaternion spin = engine::Quaternion::Euler(
        engine::Random::Range(0.0f, 360.0f), engine::Random::Range(0.0f, 360.0f), engine::Random::Range(0.0f, 360.0f));
    body->AddTorque(spin.EulerAngles() * 10.0f);
  }
  engine::Destroy(shell, kShellLife);
}

void Gun::ShootAnimation() {
  if (!animation) return;
  animation->Stop();
  if (animation->GetClip(ShootPose)) animation->Play(ShootPose);
}

void Gun::Zoom() { Zooming = !Zooming; }

// Steps through the zoom list and leaves the scope after the last entry: with three entries,
// successive calls give index 1, then 2, then 0 with Zooming off.
void Gun::ZoomToggle() {
  Zooming = true;
  // The size is cast before the subtraction, so an empty list gives -1 rather than a huge unsigned
  // number.
  if (IndexZoom < static_cast<int>(ZoomFOVLists.size()) - 1) {
    IndexZoom += 1;
  } else {
    Zooming = false;
    IndexZoom = 0;
  }
}

void Gun::ZoomDelta(int plus) {
  if (!Active || ZoomFOVLists.empty()) return;
  if (plus > 0) {
    if (IndexZoom < static_cast<int>(ZoomFOVLists.size()) - 1) IndexZoom += 1;
  } else if (IndexZoom > 0) {
    IndexZoom -= 1;
  }
}

// Rounds left in the clip and chamber are given up, not returned to AmmoPack. Only kReady accepts
// the request, so a running bolt or reload is not restarted.
void Gun::Reload() {
  if (gunState != kReady) return;
  Clip = 0;
  AmmoIn = 0;
  gunState = kReloadRequested;
}

void Gun::OffsetAdjust(engine::Vector2 adj) { Offset = Offset + adj; }

void Gun::Play(const std::shared_ptr<engine::AudioClip>& clip) {
  if (clip && audiosource) audiosource->PlayOneShot(clip);
}

// Callers must have checked animation. SetClip also records the name that RunAction compares while
// reloading.
void Gun::StartClip(const std::string& name) {
  animation->SetClip(name);
  animation->CrossFade(name, kClipFade);
}

void Gun::UpdateGun() {
  if (HideGunWhileZooming && FPSmotor && NormalCamera && NormalCamera->enabled()) FPSmotor->HideGun(Zooming);
  // Without an animation, or while inactive, the action, sensitivity and field of view all stand
  // still.
  if (!animation || !Active) return;
  RunAction();
  if (FPSmotor) {
    float sensitivity = Zooming ? MouseSensitiveZoom : MouseSensitive;
    FPSmotor->sensitivityXMult = sensitivity;
    FPSmotor->sensitivityYMult = sensitivity;
    FPSmotor->Noise = Zooming;
  }
  if (NormalCamera) {
    float& fov = NormalCamera->fieldOfView;
    if (!Zooming) {
      // Moves a tenth of the remaining gap per update: going from 60 to 20, the field of view
      // passes 56 and then 52.4.
      fov += (fovTemp - fov) / 10;
    } else if (!ZoomFOVLists.empty()) {
      float step = ZoomFOVLists[std::clamp(IndexZoom, 0, static_cast<int>(ZoomFOVLists.size()) - 1)];
      // Aiming slows as the view narrows: with MouseSensitive 1, a step of 20 gives 0.32. The
      // motor receives it on the next update, as the sensitivity was handed over above.
      MouseSensitiveZoom = MouseSensitive * 0.16f / 10 * step;
      fov += (step - fov) / 10;
    }
  }
  // Sounds deepen in slow motion, but a time scale of 0.2 still plays at the 0.5 floor.
  if (audiosource) audiosource->SetPitch(std::max(engine::Time::timeScale(), kLowestPitch));
}

// Advances the action by at most one state per call. UpdateGun has already made sure that
// animation is set.
void Gun::RunAction() {
  switch (gunState) {
    case kReady:
      if (AmmoIn > 0) break;
      if (Clip <= 0) {
        gunState = kReloadRequested;
        break;
      }
      if (animation->GetClip(BoltPose)) StartClip(BoltPose);
      gunState = kWorkingBolt;
      if (Zooming && FPSmotor) {
        FPSmotor->CameraRollOffset = {0, 0, 20};
        FPSmotor->Recoil = 0.2f;
      }
      Play(SoundBoltStart);
      // The round leaves Clip as the bolt starts and reaches AmmoIn only when it closes, so in
      // between it is counted in neither.
      Clip -= 1;
      break;
    case kCoolDown:
      if (engine::Time::time() >= cooldowntime + CooldownTime) gunState = kReady;
      break;
    case kWorkingBolt: {
      // Without a bolt clip the bolt is worked at once rather than never.
      const engine::AnimationState* bolt = animation->State(BoltPose);
      float progress = bolt ? bolt->normalizedTime() : 1;
      // A finished clip would start over when played again.
      if (bolt && progress <= kBoltLoaded && !animation->IsPlaying(BoltPose)) animation->Play(BoltPose);
      // The shell flies once the bolt is past BoltTime, and boltout keeps later updates of the
      // same stroke from throwing another.
      if (progress > BoltTime && !boltout && !Shell.empty() && ShellSpawn) {
        EjectShell();
        boltout = true;
        if (Zooming && FPSmotor) {
          FPSmotor->CameraRollOffset = {0, 0, -5};
          FPSmotor->Recoil = 0.1f;
        }
      }
      if (progress > kBoltLoaded) {
        AmmoIn = 1;
        gunState = kReady;
        if (animation->GetClip(IdlePose)) animation->CrossFade(IdlePose);
        Play(SoundBoltEnd);
      }
      break;
    }
    case kReloadRequested:
      // A reload that cannot start falls back to kReady, which asks again while the gun is empty,
      // so refilling AmmoPack is enough to get it going.
      if (!animation->GetClip(ReloadPose) || (AmmoPack <= 0 && !InfinityAmmo)) {
        gunState = kReady;
        break;
      }
      StartClip(ReloadPose);
      Zooming = false;
      gunState = kReloading;
      Play(SoundReloadStart);
      break;
    case kReloading: {
      const engine::AnimationState* reload = animation->State(ReloadPose);
      if (!reload) {
        gunState = kReady;
        break;
      }
      if (animation->clip() != ReloadPose) StartClip(ReloadPose);
      // Rounds are credited at 0.8 of the clip. AmmoIn stays as it was, so an empty chamber is
      // then filled by the bolt: a Clip of 30 becomes 29 with one round chambered.
      if (reload->normalizedTime() > kReloadDone) {
        gunState = kReady;
        if (InfinityAmmo) {
          Clip = ClipSize;
        } else {
          // A short pack gives what it has: 12 rounds for a ClipSize of 30 leave Clip at 12 and
          // AmmoPack at 0.
          Clip = std::min(AmmoPack, ClipSize);
          AmmoPack -= Clip;
        }
        if (Clip > 0) {
          if (animation->GetClip(IdlePose)) animation->CrossFade(IdlePose);
          Play(SoundReloadEnd);
        }
      }
      break;
    }
    default:
      break;
  }
}

// The overlay is switched on only if a zoom crosshair is set and off only if a plain one is;
// otherwise it keeps its state.
void Gun::UpdateScopeOverlay() {
  if (!Active || !NormalCamera || !NormalCamera->enabled() || !ScopeImage) return;
  if (Zooming && CrosshairZoom) {
    ScopeImage->SetActive(true);
  } else if (!Zooming && CrosshairImg) {
    ScopeImage->SetActive(false);
  }
}

void Gun::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{
      engine::Field{"Active", &Gun::Active},
      engine::Field{"Bullets", &Gun::Bullets},
      engine::Field{"FireRate", &Gun::FireRate},
      engine::Field{"ZoomFOVLists", &Gun::ZoomFOVLists},
      engine::Field{"IndexZoom", &Gun::IndexZoom},
      engine::Field{"Offset", &Gun::Offset},
      engine::Field{"Zooming", &Gun::Zooming},
      engine::Field{"SemiAuto", &Gun::SemiAuto},
      engine::Field{"InfinityAmmo", &Gun::InfinityAmmo},
      engine::Field{"Spread", &Gun::Spread},
      engine::Field{"Clip", &Gun::Clip},
      engine::Field{"ClipSize", &Gun::ClipSize},
      engine::Field{"AmmoIn", &Gun::AmmoIn},
      engine::Field{"AmmoPack", &Gun::AmmoPack},
      engine::Field{"MouseSensitiveZoom", &Gun::MouseSensitiveZoom},
      engine::Field{"timefire", &Gun::timefire},
      engine::Field{"gunState", &Gun::gunState},
      engine::Field{"fovTemp", &Gun::fovTemp},
  };
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
