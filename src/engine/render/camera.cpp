#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/core/world.h"

namespace engine {

void Camera::Report(nlohmann::ordered_json& fields) const {
  fields["clearFlags"] = "SolidColor";
  static constexpr std::tuple kReported{
      Field{"backgroundColor", &Camera::backgroundColor}, Field{"fieldOfView", &Camera::fieldOfView},
      Field{"nearClipPlane", &Camera::nearClipPlane}, Field{"farClipPlane", &Camera::farClipPlane}};
  ReportFields(fields, *this, kReported);
}

Camera* FirstActiveCamera() {
  Camera* found = nullptr;
  ForEachObject(
      [&](GameObject& object) {
        if (found) return;
        for (auto* camera : object.GetComponents<Camera>()) {
          if (camera->enabled()) {
            found = camera;
            return;
          }
        }
      },
      false);
  return found;
}

}  // namespace engine
