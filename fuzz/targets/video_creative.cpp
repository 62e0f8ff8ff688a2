// A downloaded video creative (MP4 or WebM) opened and played to its end, every shown frame copied
// into a texture, as the video player does.

#include <string>

#include "engine/core/texture.h"
#include "engine/video/clip_decoder.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hunt_fuzz::DataFolder();
  std::string error;
  auto clip = engine::video::ClipDecoder::Open(std::string(hunt_fuzz::Text(data, size)), "fuzzed", error);
  if (!clip) {
    hunt_fuzz::Require(!error.empty(), "a refused clip gave no reason");
    return 0;
  }
  engine::Texture2D texture;
  if (!clip->CopyFrameTo(texture, error)) {
    hunt_fuzz::Require(!error.empty(), "a frame that did not copy gave no reason");
    return 0;
  }
  // A bounded walk: a tenth of a second per step, up to ten seconds of clip.
  for (int step = 1; step <= 100 && !clip->drained(); ++step) {
    bool changed = false;
    if (!clip->AdvanceTo(step * 0.1, 8, changed, error)) break;
    if (changed && !clip->CopyFrameTo(texture, error)) break;
  }
  return 0;
}
