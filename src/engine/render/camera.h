#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// What a scene is seen through: the world drawn from its transform (engine/render/
// world_draw_builder.h), or, with no world in the scene, the window cleared to its background
// colour before the canvases are drawn over it.
class Camera : public Component {
 public:
  enum class ClearFlags { SolidColor };

  ClearFlags clearFlags = ClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  // Vertical field of view in degrees; a scope zooms by narrowing it.
  float fieldOfView = 60;
  // Metres from the eye: nothing nearer or farther is drawn (the quality level may pull the far
  // plane in).
  float nearClipPlane = 0.1f;
  float farClipPlane = 1000;

  ~Camera() override;

  // clearFlags, backgroundColor, fieldOfView, nearClipPlane, farClipPlane.
  void Report(nlohmann::ordered_json& fields) const override;

  // The cameras enabled on active objects, in no particular order: FirstActiveCamera looks among
  // them and does not walk the object tree every frame.
  static const std::vector<Camera*>& Live();

 protected:
  // Final: the live list depends on them.
  void OnEnable() final;
  void OnDisable() final;

 private:
  void LeaveLive();
  static int& SlotOf(Camera* camera);

  int live_slot_ = -1;  // index in Live(), -1 while not in it
};

// The first active and enabled camera in hierarchy order (depth first from the roots in creation
// order, an object's own cameras in the order they were added), or null.
Camera* FirstActiveCamera();

}  // namespace engine
