#include "content/scenes/scenes.h"
#include "content/ui_factory.h"
#include "engine/core/application.h"
#include "flow/qnt_demo.h"
#include "flow/qnt_game_controller.h"

namespace hunt::content {

void BuildGamePlay() {
  auto* controller_object = engine::GameObject::Create("GameController");
  controller_object->tag = "GameController";
  controller_object->AddComponent<QNT_GameController>();

  auto* canvas = MakeCanvas("Canvas");
  auto* title = MakeRect("Title", &canvas->transform(), {0.5f, 0.9f}, {1200, 100});
  AddText(title, "Hunt", 64);

  // The development build's test buttons drive the facade the way gameplay scripts do.
  auto* demo_object = MakeRect("QNT_Demo", &canvas->transform(), {0.12f, 0.5f}, {360, 720});
  auto* demo = demo_object->AddComponent<QNT_Demo>();
  engine::Ref<QNT_Demo> bound(demo);
  struct DemoButton {
    const char* name;
    float y;
    std::function<void()> call;
  };
  DemoButton buttons[] = {
      {"TaskComplete", 0.9f, [bound] { if (bound) bound->TaskComplete(); }},
      {"GameLoose", 0.75f, [bound] { if (bound) bound->GameLoose(0); }},
      {"PauseTimer", 0.6f, [bound] { if (bound) bound->PauseTimer(); }},
      {"ResumeTimer", 0.45f, [bound] { if (bound) bound->ResumeTimer(); }},
      {"SwitchPlayer", 0.3f, [bound] { if (bound) bound->SwitchPlayer(2); }},
      {"OpenStore", 0.15f, [bound] { if (bound) bound->OpenStore(); }},
  };
  for (auto& b : buttons) MakeButton(b.name, &demo_object->transform(), b.name, {0.5f, b.y}, {320, 90}, b.call);
  demo_object->SetActive(engine::Application::isEditor());
}

}  // namespace hunt::content
