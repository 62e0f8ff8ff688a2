/*
 * Composes a transform's world pose recursively, from the root down to the transform itself.
 */
#include "engine/render/world_pose.h"

namespace engine::render {

WorldPose WorldPoseOf(const Transform& transform) {
  const Transform* parent = transform.parent();
  if (!parent) return {transform.localPosition, transform.localRotation, transform.localScale};
  WorldPose above = WorldPoseOf(*parent);
  // Scaled, rotated, then offset: under an unrotated parent at x 10 with scale 2, local x 3 lands
  // at 16.
  return {above.position + above.rotation * Vector3::Scale(above.scale, transform.localPosition),
          above.rotation * transform.localRotation, Vector3::Scale(above.scale, transform.localScale)};
}

}  // namespace engine::render
