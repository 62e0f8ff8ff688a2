#pragma once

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

  // clearFlags, backgroundColor, fieldOfView, nearClipPlane, farClipPlane.
  void Report(nlohmann::ordered_json& fields) const override;
};

// The first active and enabled camera in hierarchy order, or null.
Camera* FirstActiveCamera();

}  // namespace engine
