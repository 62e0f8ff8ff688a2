#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
}

namespace hunt {

// The persistent scene fader: covers the screen with a fade-out, replaces the scene while it is
// covered, and fades back in. Every scene change of the kit goes through it.
class FadeSystem : public engine::Component {
 public:
  // The fader, or null before the facade creates it.
  static FadeSystem* Instance();

  // Fade out, then load `sceneName` and fade back in; with no name, fade out and in without a
  // load (a name stored earlier and not yet used is still loaded).
  void LoadScene(std::optional<std::string> sceneName);

  // Raised when the cover's fade-out animation has finished.
  engine::Event<> OnSceneLoaded;

  const std::optional<std::string>& pendingScene() const { return SceneName; }
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;

 private:
  void OnLoadSceneCompleted();

  engine::Ref<engine::Animator> fadeAnim;
  std::optional<std::string> SceneName;
};

// On the fader's cover; its fade-out animation calls OnFadeCompleted when it ends.
class FadeEvents : public engine::Component {
 public:
  void OnFadeCompleted();
};

}  // namespace hunt
