#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace hunt {

// Keeps an object (a sign, a label) facing a camera: every frame, or once at start.
class LookAtCamera : public engine::Component {
 public:
  engine::Ref<engine::Camera> lookAtCamera;  // the main camera when not set
  bool lookOnlyOnAwake = false;

  // Turns the object so its forward axis points at the camera's position.
  void LookCam();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace hunt
