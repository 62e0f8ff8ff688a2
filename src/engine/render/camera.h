#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// What a scene is seen through. The 3D world's drawing comes later; for now a camera clears the
// window to its background colour before the canvases are drawn over it.
class Camera : public Component {
 public:
  enum class ClearFlags { SolidColor };

  ClearFlags clearFlags = ClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  // Vertical field of view in degrees; a scope zooms by narrowing it.
  float fieldOfView = 60;

  // clearFlags, backgroundColor, fieldOfView.
  void Report(nlohmann::ordered_json& fields) const override;
};

// The first active and enabled camera in hierarchy order, or null.
Camera* FirstActiveCamera();

}  // namespace engine
