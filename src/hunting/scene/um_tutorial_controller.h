#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace hunt {

// The first-play tutorial over the gameplay scene: the direct children of its panel are pages shown
// one at a time, each page's first button going to the next; the last page's button ends the
// tutorial for good (the save record's Tutorial flag, cleared and saved). Shown only while that flag
// is set. Gives every text on its pages one font, size and upper case.
class UM_TutorialController : public engine::Component {
 public:
  bool UseFade = true;
  float FadeSpeed = 0.5f;  // seconds of each fade
  bool ChangeFont = true;
  std::string FontToUse;  // the game draws one font family, so this names it only
  bool ChangeFontSize = true;
  float FontSize = 36;
  bool ChangeFontStyle = true;

  engine::Ref<engine::Transform> Self;
  int32_t ChildCount = 0;
  engine::Ref<engine::CanvasGroup> SelfPanel;
  std::vector<engine::Ref<engine::Transform>> Childs;
  int32_t currentTutorial = 0;  // pages shown so far

  // currentTutorial, ChildCount, the panel's alpha.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;

 private:
  void FadeIn(engine::CanvasGroup& group);
  // Input off at once; the alpha to 0 over FadeSpeed (or at once), then `then`.
  void FadeOut(engine::CanvasGroup& group, std::function<void()> then);
  void WireButtons();
  void ShowNext();
  void SwitchPage(int32_t from, int32_t to);
  void TurnOn(int32_t from, int32_t to);
  void EndTutorial();
  void TurnPanelOff();
};

}  // namespace hunt
