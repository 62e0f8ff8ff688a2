#pragma once

// One clip's video stream decoded frame by frame with FFmpeg, from bytes held in memory (the file
// was read whole through the bounded reader, so FFmpeg never opens a path itself). Used by
// VideoPlayer; not thread-safe, single owner.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/texture.h"

namespace engine::video {

// Frames larger than this on a side are refused.
inline constexpr int kMaxVideoFrameSide = 4096;
// Cached creatives are short clips; a larger file is refused before decoding.
inline constexpr size_t kMaxVideoFileBytes = 64u << 20;

class ClipDecoder {
 public:
  // Opens the clip in `bytes` (MP4/QuickTime or Matroska/WebM), finds its video stream and decodes
  // the first frame. Null with `error` set when there is no video stream, the frame is too large or
  // nothing decodes. `name` is for error texts only.
  static std::unique_ptr<ClipDecoder> Open(std::string bytes, std::string_view name, std::string& error);
  ~ClipDecoder();
  ClipDecoder(const ClipDecoder&) = delete;
  ClipDecoder& operator=(const ClipDecoder&) = delete;

  int width() const;
  int height() const;
  // Seconds, from the container (0 when it does not say).
  double length() const;
  // Seconds into the clip of the frame shown now.
  double frameTime() const;
  // Every frame was decoded and shown.
  bool drained() const;

  // Shows the last frame due at `seconds`, decoding at most `max_frames` frames (the earlier ones
  // are dropped unseen). True when the shown frame changed. False with `error` set on a decoder
  // failure; a damaged packet is skipped and a truncated file just ends early.
  bool AdvanceTo(double seconds, int max_frames, bool& changed, std::string& error);
  // Back to the first frame, shown.
  bool Rewind(std::string& error);
  // Writes the shown frame into `texture` as RGBA8 (resizing it), and marks it changed.
  bool CopyFrameTo(Texture2D& texture, std::string& error);

 private:
  struct Impl;
  explicit ClipDecoder(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::video
