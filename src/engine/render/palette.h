#pragma once

#include "engine/core/math.h"

// The game's one palette: a dusk forest. Screens, sprites and widget looks take their colours
// from here so every screen belongs to the same game.
namespace engine::palette {

inline constexpr Color kBackground{0.067f, 0.094f, 0.078f, 1};     // deep forest night
inline constexpr Color kSurface{0.118f, 0.161f, 0.133f, 1};        // panels
inline constexpr Color kSurfaceRaised{0.176f, 0.235f, 0.192f, 1};  // tracks, fields, list rows
inline constexpr Color kOutline{0.298f, 0.384f, 0.314f, 1};
inline constexpr Color kAccent{0.929f, 0.580f, 0.176f, 1};  // blaze orange, the hunter's colour
inline constexpr Color kAccentDark{0.741f, 0.420f, 0.102f, 1};
inline constexpr Color kMoss{0.365f, 0.553f, 0.318f, 1};  // secondary buttons
inline constexpr Color kText{0.957f, 0.933f, 0.878f, 1};  // warm paper white
inline constexpr Color kTextMuted{0.690f, 0.710f, 0.651f, 1};
inline constexpr Color kDanger{0.839f, 0.306f, 0.251f, 1};
inline constexpr Color kGold{0.988f, 0.800f, 0.302f, 1};
inline constexpr Color kSky{0.478f, 0.663f, 0.800f, 1};
inline constexpr Color kScrim{0.02f, 0.035f, 0.027f, 0.82f};  // behind modal panels

}  // namespace engine::palette
