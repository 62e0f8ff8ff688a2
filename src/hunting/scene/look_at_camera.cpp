#include "hunting/scene/look_at_camera.h"

namespace hunt {

void LookAtCamera::LookCam() {}
void LookAtCamera::Start() {}
void LookAtCamera::Update() {}

}  // namespace hunt
