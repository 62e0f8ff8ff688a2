#include "content/scenes/game_play/hunter_content.h"

#include <fmt/format.h>

#include "content/scenes/game_play/content_reader.h"
#include "content/scenes/game_play/scene_objects.h"
#include "content/ui_factory.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace hunt::content {
namespace {

constexpr float kDefaultCameraHeight = 1.7f;

engine::GameObject* BuildRig(const ContentReader& data, engine::Transform& players, const std::string& name) {
  auto* rig = engine::GameObject::Create(name, &players);
  rig->tag = "Player";
  ApplyPlacement(data, rig->transform());
  float camera_height = kDefaultCameraHeight;
  data.Read("CameraHeight", camera_height);
  auto* camera = engine::GameObject::Create("Camera", &rig->transform());
  camera->transform().localPosition = {0, camera_height, 0};
  camera->AddComponent<engine::Camera>()->backgroundColor = engine::palette::kSky;
  if (auto rifle = data.OptionalChild("Rifle")) {
    BuildSceneObject(*rifle, &camera->transform(), "Rifle");
  } else {
    auto* weapon = engine::GameObject::Create("Rifle", &camera->transform());
    weapon->transform().localPosition = {0.25f, -0.2f, 0.5f};
  }
  return rig;
}

// Stand-ins for the touch controls, placed clear of the HUD buttons so they never cover them.
engine::CanvasGroup* BuildControls(engine::Transform& parent, const std::string& name) {
  auto* panel = MakeStretched(name, &parent);
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  constexpr engine::Color kControl{1, 1, 1, 0.25f};
  AddSprite(MakeRect("MoveStick", &panel->transform(), {0.14f, 0.2f}, {240, 240}), UiSprite::Disc, kControl);
  AddImage(MakeRect("LookPad", &panel->transform(), {0.62f, 0.45f}, {560, 420}), {1, 1, 1, 0.05f});
  AddSprite(MakeRect("FireButton", &panel->transform(), {0.9f, 0.22f}, {200, 200}), UiSprite::Disc, kControl);
  AddSprite(MakeRect("ScopeButton", &panel->transform(), {0.9f, 0.47f}, {140, 140}), UiSprite::Disc, kControl);
  return group;
}

}  // namespace

std::vector<PlayerAttributesGameplay> BuildHunters(engine::Transform& controls_parent) {
  constexpr const char* kAsset = "Content/GamePlay/Hunters";
  auto asset = LoadContentAsset(kAsset);
  auto* players = engine::GameObject::Create("Players");
  std::vector<PlayerAttributesGameplay> hunters;
  ContentReader(asset, kAsset)
      .ForEach(
          "Hunters",
          [&](const ContentReader& entry, int index) {
            auto name = ReadObjectName(entry, "Name", fmt::format("Hunter{}", index + 1));
            PlayerAttributesGameplay hunter;
            hunter.PlayerObject = BuildRig(entry, players->transform(), name);
            hunter.PlayerControls = BuildControls(controls_parent, name);
            hunters.push_back(std::move(hunter));
          },
          ContentReader::BadElements::KeepAsEmpty);
  return hunters;
}

}  // namespace hunt::content
