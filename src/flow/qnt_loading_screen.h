#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class AsyncOperation;
class GameObject;
class Image;
}  // namespace engine

namespace hunt {

// The intermediate scene: shows an ad, loads the facade's NextSceneToLoad in the background,
// animates a progress bar, and switches to the target under a fade.
class QNT_LoadingScreen : public engine::Component {
 public:
  enum class LoadingTypes : int32_t { Bar = 0, Icon = 1 };

  float DelayTime = 3;  // seconds of game time before the background load starts
  LoadingTypes LoadingType = LoadingTypes::Bar;
  engine::Ref<engine::GameObject> LoadingBar;
  engine::Ref<engine::Image> LoadingBarFill;  // its fill drives the switch, also when hidden
  engine::Ref<engine::GameObject> LoadingIcon;

  void InitializeAds();
  bool levelLoadComplete() const { return LevelLoadComplete; }

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void InitializeController();
  engine::Routine StartLevelLoad();
  engine::Routine ActivateLevel();

  std::shared_ptr<engine::AsyncOperation> Async;
  bool LevelLoadComplete = false;
};

}  // namespace hunt
