#pragma once

namespace engine {

// The global audio switch: while paused, no source is heard.
struct AudioListener {
  static inline bool pause = false;
};

}  // namespace engine
