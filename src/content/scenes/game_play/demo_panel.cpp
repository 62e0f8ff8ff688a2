/*
 * Builds a column of test buttons that call into one QNT_Demo component on the panel holding them.
 */
#include "content/scenes/game_play/demo_panel.h"

#include <functional>

#include "content/ui_factory.h"
#include "engine/core/application.h"
#include "flow/qnt_demo.h"

namespace hunt::content {

void BuildDemoPanel(engine::Transform& canvas) {
  // Left edge, above the move stick and below the objective panel.
  auto* panel = MakeRect("QNT_Demo", &canvas, {0.1f, 0.6f}, {340, 600});
  // Each callback keeps its own copy of this reference and tests it on every press, so an empty
  // one makes the press do nothing.
  engine::Ref<QNT_Demo> demo(panel->AddComponent<QNT_Demo>());
  struct DemoButton {
    const char* name;
    float y;
    std::function<void()> call;
  };
  // Heights step down by 0.165 of the 600-unit panel, or 99 units, leaving 19 between buttons 80
  // high.
  DemoButton buttons[] = {
      {"TaskComplete", 0.92f,
       [demo] {
         if (demo) demo->TaskComplete();
       }},
      {"GameLoose", 0.755f,
       [demo] {
         if (demo) demo->GameLoose(0);
       }},
      {"PauseTimer", 0.59f,
       [demo] {
         if (demo) demo->PauseTimer();
       }},
      {"ResumeTimer", 0.425f,
       [demo] {
         if (demo) demo->ResumeTimer();
       }},
      {"SwitchPlayer", 0.26f,
       [demo] {
         if (demo) demo->SwitchPlayer(2);
       }},
      {"OpenStore", 0.095f,
       [demo] {
         if (demo) demo->OpenStore();
       }},
  };
  for (auto& button : buttons) {
    MakeButton(button.name, &panel->transform(), button.name, {0.5f, button.y}, {300, 80}, button.call);
  }
  // The panel is built in every run and merely left inactive outside the editor.
  panel->SetActive(engine::Application::isEditor());
}

}  // namespace hunt::content
