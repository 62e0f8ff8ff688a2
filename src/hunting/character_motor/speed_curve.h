#pragma once

#include <vector>

namespace hunt {

// A float over float curve through keys with in and out tangents (cubic Hermite between keys, the
// end values held outside them). Keys are in time order.
struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

struct SpeedCurve {
  std::vector<CurveKey> keys;

  // The value at `time`; 0 with no keys.
  float Evaluate(float time) const;
};

}  // namespace hunt
