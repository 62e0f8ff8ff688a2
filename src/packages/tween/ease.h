#pragma once

namespace tween {

// How a tween's progress maps onto its value, as the time fraction t runs from 0 to 1.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,   // pulls back below the start before leaving
  OutBack,  // overshoots the end, then settles on it
};

// What a tween uses until SetEase says otherwise (typing text in is the exception: steady, Linear).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for t in [0, 1]: 0 at t = 0 and 1 at t = 1 for every ease; the Back eases go
// outside [0, 1] on the way. t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

}  // namespace tween
