#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "packages/weapon_kit/weapon.h"

namespace engine {
class Animation;
class AudioClip;
class AudioSource;
class Camera;
class GameObject;
struct Texture2D;
class Transform;
}  // namespace engine

namespace weapon_kit {
class FPSController;
}  // namespace weapon_kit

namespace hunt {

// The hunter's scoped rifle: fires the weapon kit's bullet from the screen centre, works a bolt or
// reloads a magazine with its clips and sounds, zooms the first-person camera through its scope
// steps, sways with the hunter's movement and, with auto-fire on, fires by itself at a practice
// target or a live bird under the screen centre. Templates are Resources template paths.
class Gun : public weapon_kit::Weapon {
 public:
  engine::Ref<engine::GameObject> ScopeImage;
  bool Active = true;
  std::string Bullets;
  float LifeTimeBullet = 5;
  std::string Shell;
  engine::Ref<engine::Transform> ShellSpawn;
  engine::Ref<engine::Transform> MuzzlePoint;
  std::string MuzzleFX;
  engine::Ref<engine::Camera> NormalCamera;
  float FireRate = 0.2f;
  float KickPower = 10;
  std::vector<float> ZoomFOVLists;
  int IndexZoom = 0;
  engine::Vector2 Offset;
  float CooldownTime = 0.8f;
  float BoltTime = 0.35f;
  std::shared_ptr<engine::Texture2D> CrosshairImg;
  std::shared_ptr<engine::Texture2D> CrosshairZoom;
  bool HideGunWhileZooming = true;
  std::shared_ptr<engine::AudioClip> SoundGunFire;
  std::shared_ptr<engine::AudioClip> SoundBoltEnd;
  std::shared_ptr<engine::AudioClip> SoundBoltStart;
  std::shared_ptr<engine::AudioClip> SoundReloadStart;
  std::shared_ptr<engine::AudioClip> SoundReloadEnd;
  float MouseSensitive = 1;
  bool Zooming = false;
  bool SemiAuto = false;
  bool InfinityAmmo = true;
  int BulletNum = 1;
  int Spread = 0;
  int Clip = 30;
  int ClipSize = 30;
  int AmmoIn = 1;
  int AmmoPack = 90;
  float MouseSensitiveZoom = 0.5f;
  bool boltout = false;
  float timefire = 0;
  int gunState = 0;
  engine::Ref<engine::AudioSource> audiosource;
  float fovTemp = 60;
  float cooldowntime = 0;
  engine::Quaternion rotationTemp;
  engine::Vector3 positionTemp;
  std::string IdlePose = "Idle";
  std::string ShootPose = "Shoot";
  std::string ReloadPose = "Reload";
  std::string BoltPose = "Bolt";
  engine::Ref<weapon_kit::FPSController> FPSmotor;
  engine::Ref<engine::Animation> animation;

  // The action's states (gunState).
  static constexpr int kReady = 0;
  static constexpr int kCoolDown = 1;
  static constexpr int kWorkingBolt = 2;
  static constexpr int kReloadRequested = 3;
  static constexpr int kReloading = 4;
  static constexpr float kAutoFireRange = 170;

  void SetActive(bool active) override;
  void SetCamera(engine::Camera* camera, float plainFieldOfView) override;

  virtual void UpdateFixedGun();
  virtual void UpdateGun();
  void ZoomDelta(int plus) override;
  void Reload() override;
  void Zoom() override;
  void ZoomToggle() override;
  void OffsetAdjust(engine::Vector2 adj) override;
  virtual void ShootAnimation();
  void Shoot() override;

  // Every field above that is a value, and the templates' paths.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  void AutoFire();
  void RunAction();
  void EjectShell();
  void Play(const std::shared_ptr<engine::AudioClip>& clip);
  void StartClip(const std::string& name);
  // The screen-centre point of NormalCamera and a direction with this shot's offset and spread.
  engine::Vector3 AimOrigin() const;
  engine::Vector3 AimDirection() const;
  void UpdateScopeOverlay();
};

}  // namespace hunt
