#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
}

namespace hunt::Umbrel {

// Fades an information panel in and out with one button.
class InfoButton : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.5f;

  engine::Ref<engine::CanvasGroup> panel;

  // Bound to the info button's click: shows the panel if hidden, hides it if shown. Input follows
  // at once; the alpha over kFadeSeconds.
  void ToggleButtons();

  // toggle.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;

 private:
  bool toggle = false;
};

}  // namespace hunt::Umbrel
