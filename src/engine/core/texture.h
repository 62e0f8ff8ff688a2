#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 image in memory, rows top to bottom.
struct Texture2D {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

}  // namespace engine
