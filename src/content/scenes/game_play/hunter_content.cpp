#include "content/scenes/game_play/hunter_content.h"

#include <fmt/format.h>

#include "content/scenes/game_play/content_reader.h"
#include "content/scenes/game_play/rifle_effects.h"
#include "content/scenes/game_play/rifle_look.h"
#include "content/scenes/game_play/scene_objects.h"
#include "content/scenes/world/hunt_layers.h"
#include "content/sound/world_sound.h"
#include "content/ui_factory.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "hunting/character_motor/ask_character_motor.h"
#include "hunting/gun/gun.h"
#include "hunting/gun/hunter_motor_link.h"
#include "hunting/input/fps_input_controller.h"
#include "hunting/pickups/the_player.h"
#include "packages/touch_controls/touch_controls.h"
#include "packages/weapon_kit/bullet.h"
#include "packages/weapon_kit/fps_controller.h"
#include "packages/weapon_kit/weapon_holder.h"

namespace hunt::content {
namespace {

constexpr float kDefaultCameraHeight = 1.7f;
constexpr const char* kBulletTemplate = "Hunting/Bullet";
// The rifle's plain view and its scope steps (fields of view, degrees) when the data gives none.
constexpr float kPlainFieldOfView = 60;
const std::vector<float> kDefaultScopeSteps{30, 15, 8};

// The rifle's round: flies from the muzzle along its forward axis and hands its hit on.
void RegisterBullet() {
  if (engine::Resources::HasTemplate(kBulletTemplate)) return;
  engine::Resources::RegisterTemplate(kBulletTemplate, [](engine::Transform* parent) {
    auto* bullet = engine::GameObject::Create("Bullet", parent);
    bullet->AddComponent<weapon_kit::Bullet>();
    return bullet;
  });
}

// "ScopeSteps": fields of view from the first step in, each in (0, 180); a bad list keeps the
// default steps.
std::vector<float> ReadScopeSteps(const ContentReader& data) {
  const auto& raw = data.raw();
  auto member = raw.is_object() ? raw.find("ScopeSteps") : raw.end();
  if (!raw.is_object() || member == raw.end()) return kDefaultScopeSteps;
  std::vector<float> steps;
  if (member->is_array()) {
    for (const auto& step : *member) {
      if (!step.is_number() || !(step.get<double>() > 0 && step.get<double>() < 180)) {
        steps.clear();
        break;
      }
      steps.push_back(step.get<float>());
    }
  }
  if (steps.empty()) {
    engine::Debug::LogError(
        fmt::format("{}: \"ScopeSteps\" is not a list of fields of view between 0 and 180; "
                    "the default steps are used",
                    data.context()));
    return kDefaultScopeSteps;
  }
  return steps;
}

// The rifle under the camera, which holds the weapon holder: the rifle's model and clips, its
// flash and shells, its sound source and its scope steps. The Gun sways the rifle object itself,
// so the clips pose its model and parts only; the model is what hides behind the scope.
void BuildRifle(const ContentReader& data, engine::Transform& camera, weapon_kit::FPSController& view) {
  camera.gameObject().AddComponent<weapon_kit::WeaponHolder>();
  engine::GameObject* rifle = nullptr;
  if (auto rifle_data = data.OptionalChild("Rifle")) {
    rifle = BuildSceneObject(*rifle_data, &camera, "Rifle");
  } else {
    rifle = engine::GameObject::Create("Rifle", &camera);
    rifle->transform().localPosition = {0.25f, -0.2f, 0.5f};
  }
  RifleModel model = BuildRifleModel(rifle->transform());
  view.GunViewCamera = model.model;
  auto* animation = rifle->AddComponent<engine::Animation>();
  for (auto& clip : RifleClips()) animation->AddClip(std::move(clip));
  rifle->AddComponent<engine::AudioSource>();
  auto* gun = rifle->AddComponent<Gun>();
  gun->Bullets = kBulletTemplate;
  gun->MuzzleFX = kMuzzleFlashTemplate;
  gun->MuzzlePoint = model.muzzle;
  gun->Shell = kShellTemplate;
  gun->ShellSpawn = model.ejection_port;
  gun->SoundGunFire = engine::AudioClips::Load("Sound/RifleShot");
  gun->SoundBoltStart = engine::AudioClips::Load("Sound/BoltOpen");
  gun->SoundBoltEnd = engine::AudioClips::Load("Sound/BoltClose");
  gun->SoundReloadStart = engine::AudioClips::Load("Sound/MagazineOut");
  gun->SoundReloadEnd = engine::AudioClips::Load("Sound/MagazineIn");
  gun->ZoomFOVLists = ReadScopeSteps(data);
}

// The hunter: the character motor on the body, the first-person view and input beside it, the
// camera at eye height holding the rifle.
engine::GameObject* BuildRig(const ContentReader& data, engine::Transform& players, const std::string& name,
                             engine::GameObject& controls) {
  auto* rig = engine::GameObject::Create(name, &players);
  rig->tag = "Player";
  rig->layer = kHunterLayer;
  ApplyPlacement(data, rig->transform());
  float camera_height = kDefaultCameraHeight;
  data.ReadInRange("CameraHeight", camera_height, 0.5f, 2.5f);
  auto* body = rig->AddComponent<engine::CharacterController>();
  body->height = camera_height + 0.2f;
  body->center = {0, body->height / 2, 0};
  rig->AddComponent<ASKCharacterMotor>();
  rig->AddComponent<HunterMotorLink>();
  auto* camera = engine::GameObject::Create("Camera", &rig->transform());
  camera->transform().localPosition = {0, camera_height, 0};
  auto* view = camera->AddComponent<engine::Camera>();
  view->backgroundColor = engine::palette::kSky;
  view->fieldOfView = kPlainFieldOfView;
  auto* fps = rig->AddComponent<weapon_kit::FPSController>();
  fps->CameraTransform = &camera->transform();
  BuildRifle(data, camera->transform(), *fps);
  rig->AddComponent<ThePlayer>();
  auto* input = rig->AddComponent<FPSInputController>();
  input->ControlsPanel = &controls;
  if (auto* pick = controls.transform().Find("Pick")) input->PickButtonGO = &pick->gameObject();
  if (auto* zoom = controls.transform().Find("ZoomSlider")) {
    if (auto* slider = zoom->gameObject().GetComponent<engine::Slider>()) {
      input->ZoomSlider = slider;
      engine::Ref<FPSInputController> to(input);
      slider->onValueChanged.Add(
          [to](float) {
            if (to) to->SomeRandomFunction();
          },
          input);
    }
  }
  AttachHunterSounds(*rig, camera->transform());
  return rig;
}

// A control of the kit, named as the input controller looks it up.
void AddControl(engine::GameObject* object, touch_controls::ControlKind kind, UiSprite sprite, engine::Color color) {
  AddSprite(object, sprite, color);
  object->AddComponent<touch_controls::TouchControl>()->kind = kind;
}

// The hunter's on-screen controls, placed clear of the HUD buttons so they never cover them: the
// move joystick bottom left, the look touchpad over the middle right, the buttons at the right edge.
engine::CanvasGroup* BuildControls(engine::Transform& parent, const std::string& name) {
  using touch_controls::ControlKind;
  auto* panel = MakeStretched(name, &parent);
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  constexpr engine::Color kControl{1, 1, 1, 0.25f};
  auto& at = panel->transform();
  AddControl(MakeRect("Move Joystick", &at, {0.14f, 0.2f}, {240, 240}), ControlKind::Joystick, UiSprite::Disc,
             kControl);
  auto* pad = MakeRect("Look Touchpad", &at, {0.62f, 0.45f}, {560, 420});
  AddImage(pad, {1, 1, 1, 0.05f});
  pad->AddComponent<touch_controls::TouchControl>()->kind = ControlKind::Touchpad;
  AddControl(MakeRect("ShootRight", &at, {0.9f, 0.22f}, {200, 200}), ControlKind::Button, UiSprite::Disc, kControl);
  AddControl(MakeRect("ShootLeft", &at, {0.06f, 0.5f}, {150, 150}), ControlKind::Button, UiSprite::Disc, kControl);
  AddControl(MakeRect("Scope", &at, {0.9f, 0.47f}, {140, 140}), ControlKind::Button, UiSprite::Disc, kControl);
  AddControl(MakeRect("Sprint", &at, {0.3f, 0.12f}, {140, 140}), ControlKind::Button, UiSprite::Disc, kControl);
  auto* pick = MakeRect("Pick", &at, {0.78f, 0.14f}, {140, 140});
  AddControl(pick, ControlKind::Button, UiSprite::Disc, kControl);
  // Usable only beside a fallen bird: the hunter's pick-up component switches it on there.
  pick->GetComponent<touch_controls::TouchControl>()->SetEnabled(false);
  AddControl(MakeRect("Hint", &at, {0.78f, 0.34f}, {120, 120}), ControlKind::Button, UiSprite::Disc, kControl);
  // Shown with the scope: right of the middle steps the scope in, left of it out.
  auto* zoom = MakeRect("ZoomSlider", &at, {0.86f, 0.66f}, {320, 56});
  auto* slider = AddSlider(zoom);
  slider->SetMinValue(0);
  slider->SetMaxValue(2);
  slider->SetValueWithoutNotify(1);
  zoom->SetActive(false);
  return group;
}

}  // namespace

std::vector<PlayerAttributesGameplay> BuildHunters(engine::Transform& controls_parent) {
  constexpr const char* kAsset = "Content/GamePlay/Hunters";
  auto asset = LoadContentAsset(kAsset);
  RegisterBullet();
  RegisterRifleEffects();
  auto* players = engine::GameObject::Create("Players");
  std::vector<PlayerAttributesGameplay> hunters;
  ContentReader(asset, kAsset)
      .ForEach(
          "Hunters",
          [&](const ContentReader& entry, int index) {
            auto name = ReadObjectName(entry, "Name", fmt::format("Hunter{}", index + 1));
            PlayerAttributesGameplay hunter;
            hunter.PlayerControls = BuildControls(controls_parent, name);
            hunter.PlayerObject = BuildRig(entry, players->transform(), name, hunter.PlayerControls->gameObject());
            hunters.push_back(std::move(hunter));
          },
          ContentReader::BadElements::KeepAsEmpty);
  return hunters;
}

}  // namespace hunt::content
