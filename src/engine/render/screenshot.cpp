/*
 * Queues screenshot requests and writes them as PNG files once the renderer has a frame to read.
 * Request checks the path and stores it; TakeAll reads the pixels and passes each path to
 * WritePng, whose empty result means success.
 */
#include "engine/render/screenshot.h"

#include <stb_image_write.h>

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/files.h"
#include "engine/core/trace.h"

namespace engine::render {
namespace {

// The encoder may hand over its output in pieces, so each call appends to the string passed as
// `context`.
void AppendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::string*>(context);
  bytes->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::string ScreenshotPathProblem(std::string_view path) {
  if (path.empty()) return "the file name is empty";
  bool control = std::any_of(path.begin(), path.end(), [](char c) {
    // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative and
    // count as control characters.
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
  return control ? "the file name holds a control character" : "";
}

std::string WritePng(const std::string& path, const Pixels& pixels) {
  if (auto problem = ScreenshotPathProblem(path); !problem.empty()) return problem;
  // Negative sizes become 0 before the cast, which would otherwise make them huge. A 2 by 3 image
  // needs 24 bytes.
  size_t expected =
      static_cast<size_t>(std::max(pixels.width, 0)) * static_cast<size_t>(std::max(pixels.height, 0)) * 4;
  if (expected == 0 || pixels.rgba.size() != expected) return "no pixels to write";
  // Encoded in memory first, so a failed encoding never touches the file.
  std::string png;
  if (!stbi_write_png_to_func(AppendBytes, &png, pixels.width, pixels.height, 4, pixels.rgba.data(),
                              pixels.width * 4)) {
    return "the PNG could not be encoded";
  }
  if (auto failure = files::WriteAtomic(path, png)) return failure.message();
  return "";
}

void ScreenshotRequests::Request(std::string path) {
  if (auto problem = ScreenshotPathProblem(path); !problem.empty()) {
    Debug::LogWarning(fmt::format("Screenshot refused: {}.", problem));
    return;
  }
  pending_.push_back(std::move(path));
}

void ScreenshotRequests::TakeAll(Renderer& renderer) {
  if (pending_.empty()) return;
  std::vector<std::string> paths;
  // Empties the queue up front: a request that fails is logged and not tried again.
  paths.swap(pending_);
  Pixels pixels;
  // Read once, so all waiting requests get the same frame.
  bool drawn = renderer.ReadPixels(pixels);
  for (auto& path : paths) {
    std::string failure = drawn ? WritePng(path, pixels) : "the renderer has no pixels";
    if (!failure.empty()) {
      Debug::LogError(fmt::format("Screenshot {} not written: {}.", path, failure));
      continue;
    }
    Trace::Emit("screenshot", {{"file", path}});
  }
}

}  // namespace engine::render
