#pragma once

#include <memory>

#include "engine/core/texture.h"

namespace hunt::content {

// Pixels per side of the terrain's detail texture.
inline constexpr int kTerrainTextureSize = 128;

// The ground's detail: light and dark speckles and soft blotches near white, which the faces'
// colours multiply, so the ground is not flat paint up close. The pattern wraps at every edge (it
// tiles seamlessly when repeated) and is the same in every run; built once, shared.
std::shared_ptr<const engine::Texture2D> TerrainDetailTexture();
// A new copy of that texture (what TerrainDetailTexture made once).
std::shared_ptr<engine::Texture2D> MakeTerrainDetailTexture();

}  // namespace hunt::content
