#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

// A background scene load. Progress climbs to 0.9 and stops there while activation is held back;
// once allowed, the scene replaces the loaded ones at the end of a frame and the load is done.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool IsDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return scene_; }

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
};

// Scenes are builder functions registered by name; loading one replaces every object that is not
// persistent, at the end of the frame.
class SceneManager {
 public:
  using Builder = std::function<void()>;
  static void Register(std::string name, Builder builder);
  static bool IsRegistered(std::string_view name);
  static std::vector<std::string> RegisteredScenes();

  // Replaces the loaded scene at the end of this frame. An unknown name is logged and ignored.
  static void LoadScene(std::string_view name);
  // Loads in the background over a few frames; null (and a log line) for an unknown name.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

  static const std::string& activeSceneName();
  // (previous scene, new scene), raised after the new scene's objects have woken.
  static Event<std::string, std::string>& activeSceneChanged();

  // Builds the scene now, replacing what is loaded (the runner's first scene, tests).
  static void LoadSceneNow(std::string_view name);
  static void Reset();
};

}  // namespace engine
