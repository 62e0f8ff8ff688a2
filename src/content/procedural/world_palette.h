#pragma once

#include "engine/core/math.h"

// The hunting ground's colours: one low-poly art direction (flat-shaded faces, muted greens and
// browns under a pale sky, the hunter's blaze orange and the targets' red and white the only
// loud colours). Meshes take their vertex colours from here, and the window tests look for them.
namespace hunt::content::world_palette {

inline constexpr engine::Color kGrass{0.38f, 0.55f, 0.25f, 1};
inline constexpr engine::Color kDryGrass{0.62f, 0.60f, 0.33f, 1};  // high ground
inline constexpr engine::Color kDirt{0.48f, 0.36f, 0.24f, 1};      // mid slopes
inline constexpr engine::Color kRock{0.50f, 0.49f, 0.47f, 1};      // steep faces, boulders
inline constexpr engine::Color kBark{0.36f, 0.25f, 0.16f, 1};
inline constexpr engine::Color kPine{0.17f, 0.36f, 0.22f, 1};
inline constexpr engine::Color kLeaf{0.30f, 0.47f, 0.20f, 1};
inline constexpr engine::Color kTargetRed{0.85f, 0.12f, 0.10f, 1};  // practice target rings and bull
inline constexpr engine::Color kTargetWhite{0.95f, 0.94f, 0.90f, 1};
inline constexpr engine::Color kTargetPost{0.55f, 0.42f, 0.28f, 1};
inline constexpr engine::Color kBirdBody{0.30f, 0.22f, 0.16f, 1};  // brown game birds
inline constexpr engine::Color kBirdWing{0.22f, 0.17f, 0.13f, 1};
inline constexpr engine::Color kBirdBeak{0.90f, 0.70f, 0.20f, 1};
inline constexpr engine::Color kDeerCoat{0.66f, 0.45f, 0.27f, 1};  // protected animals
inline constexpr engine::Color kDeerBelly{0.88f, 0.80f, 0.68f, 1};
inline constexpr engine::Color kEnemyCoat{0.28f, 0.30f, 0.34f, 1};
inline constexpr engine::Color kRifleStock{0.45f, 0.28f, 0.15f, 1};
inline constexpr engine::Color kRifleMetal{0.16f, 0.17f, 0.19f, 1};
inline constexpr engine::Color kMuzzleFlash{1.0f, 0.78f, 0.35f, 1};
inline constexpr engine::Color kBrass{0.80f, 0.62f, 0.25f, 1};  // ejected shells
inline constexpr engine::Color kPlatform{0.52f, 0.40f, 0.28f, 1};
inline constexpr engine::Color kSkyHaze{0.72f, 0.79f, 0.84f, 1};  // the sky at the horizon, and the fog

}  // namespace hunt::content::world_palette
