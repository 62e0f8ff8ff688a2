// A downloaded picture creative (PNG or JPEG) decoded into a texture.

#include <span>
#include <string>

#include "engine/render/image_decoder.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hunt_fuzz::DataFolder();
  std::string error;
  auto texture = engine::DecodeImage(std::span<const uint8_t>(data, size), "fuzzed", error);
  hunt_fuzz::Require(texture || !error.empty(), "a refused picture gave no reason");
  return 0;
}
