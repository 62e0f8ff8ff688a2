/*
 * Turns designer data into scene objects and builds the frame-rate label. An object is made in a
 * fixed sequence: a usable name, the tag, the local placement, the children by recursion, and last
 * the active state. Members missing from the data leave the object's defaults in place.
 */
#include "content/scenes/game_play/scene_objects.h"

#include <fmt/format.h>

#include "content/ui_factory.h"
#include "engine/core/debug.h"
#include "engine/ui/text.h"
#include "packages/fps_counter/fps_counter.h"

namespace hunt::content {

// One buffer serves all three reads, so each assignment depends on its own read succeeding;
// otherwise a missing "Scale" could pick up the rotation's numbers.
void ApplyPlacement(const ContentReader& data, engine::Transform& transform) {
  engine::Vector3 value;
  if (data.ReadVector3("Position", value)) transform.localPosition = value;
  if (data.ReadVector3("Rotation", value))
    transform.localRotation = engine::Quaternion::Euler(value.x, value.y, value.z);
  if (data.ReadVector3("Scale", value)) transform.localScale = value;
}

std::string ReadObjectName(const ContentReader& data, std::string_view member, const std::string& fallback) {
  std::string name;
  // A missing name is normal and falls back silently; only one that is present but unusable is
  // logged. The fallback itself is not checked.
  if (!data.Read(member, name)) return fallback;
  // Scenarios and probes find objects by "/"-separated paths of names.
  if (name.empty() || name.find('/') != std::string::npos) {
    engine::Debug::LogWarning(fmt::format("{}: member \"{}\" (\"{}\") cannot name an object; using \"{}\"",
                                          data.context(), member, name, fallback));
    return fallback;
  }
  return name;
}

engine::GameObject* BuildSceneObject(const ContentReader& data, engine::Transform* parent,
                                     const std::string& default_name) {
  auto* object = engine::GameObject::Create(ReadObjectName(data, "Name", default_name), parent);
  data.Read("Tag", object->tag);
  ApplyPlacement(data, object->transform());
  // Default child names use the parent's final name and count from 1, so the third unnamed child
  // of "Tree" becomes "Tree3" and its first child "Tree31".
  data.ForEach("Children", [&](const ContentReader& child, int index) {
    BuildSceneObject(child, &object->transform(), fmt::format("{}{}", object->name, index + 1));
  });
  bool active = true;
  if (data.Read("Active", active)) object->SetActive(active);
  return object;
}

engine::GameObject* BuildFrameRateCounter() {
  constexpr int kSortingOrder = 900;  // over the interface and the panels, under the fader's cover
  auto* canvas = MakeCanvas("FrameRateCounter", kSortingOrder);
  // The offset is half the label's size plus a margin of 10: 180 / 2 + 10 = 100 across and 44 / 2
  // + 10 = 32 down from the corner.
  auto* label = MakeRect("Label", &canvas->transform(), {0, 1}, {180, 44}, {100, -32});
  AddText(label, "-- FPS", 26, {1, 1, 0.6f, 0.9f})->alignment = engine::TextAnchor::MiddleLeft;
  label->AddComponent<fps_counter::FpsCounter>();
  return canvas;
}

}  // namespace hunt::content
