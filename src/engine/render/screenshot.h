#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/instance_registry.h"
#include "engine/render/renderer.h"

namespace engine::render {

// Why `path` cannot name a screenshot file (empty, or holding a control character), or an empty
// string when it can. The folder is the user's choice and is not limited.
std::string ScreenshotPathProblem(std::string_view path);

// Writes the pixels as a PNG at `path`, crash-safely (files::WriteAtomic). Returns an empty string
// on success, else why the file was not written.
[[nodiscard]] std::string WritePng(const std::string& path, const Pixels& pixels);

// Screenshots asked for during a frame (a scenario step, --screenshot-at), taken once the frame is
// drawn. Cleared by World::Reset.
class ScreenshotRequests {
 public:
  // Queues a PNG of the next drawn frame at `path`; a path ScreenshotPathProblem refuses is logged
  // and dropped.
  static void Request(std::string path);
  static bool pending() { return !pending_.empty(); }
  // Writes every queued screenshot from the renderer's pixels, tracing each as `screenshot`
  // (file) and logging each that could not be taken. Call it after Draw, before the window swaps.
  static void TakeAll(Renderer& renderer);

  static void ResetForRun() { pending_.clear(); }

 private:
  static inline std::vector<std::string> pending_;
  static inline const ResetHook kResetForRun{"ScreenshotRequests", &ScreenshotRequests::ResetForRun};
};

}  // namespace engine::render
