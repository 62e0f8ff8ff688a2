/*
 * Builds a black full-screen cover whose fades are run by an animator. The path is Idle, FadeOut,
 * Covered, FadeIn and back to Idle: triggers start the two fades, and the end of a fade leads on
 * by itself. The states set the cover's opacity and whether it takes taps through one shared
 * helper, and the end of FadeOut is passed on to FadeEvents.
 */
#include "content/templates/fader_templates.h"

#include <string>

#include "content/ui_factory.h"
#include "engine/animation/animator.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "flow/fade_system.h"

namespace hunt::content {
namespace {

// Each half of a fade, in real time so a paused game still changes scene.
constexpr float kFadeSeconds = 0.5f;

engine::GameObject* BuildCover(engine::Transform* parent, const std::string& name,
                               engine::Vector2 reference_resolution) {
  auto* root = engine::GameObject::Create(name, parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  // Below the interstitial ads at 1500 and the consent dialogue at 2000, so both can show over a
  // fade.
  canvas->sortingOrder = 1000;
  canvas->referenceResolution = reference_resolution;
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  auto* group = root->AddComponent<engine::CanvasGroup>();
  // Starts clear and lets taps through, the same as Idle, so the cover is out of the way before
  // the animator first runs.
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  auto* cover = MakeStretched("Cover", &root->transform());
  AddImage(cover, engine::Color::black());

  auto* events = root->AddComponent<FadeEvents>();
  auto* animator = root->AddComponent<engine::Animator>();
  animator->updateMode = engine::Animator::UpdateMode::UnscaledTime;
  engine::Ref<engine::CanvasGroup> fade(group);
  auto show = [fade](float alpha, bool blocks) {
    if (!fade) return;
    fade->alpha = alpha;
    fade->blocksRaycasts = blocks;
  };
  animator->AddState("Idle", 1, [show](float) { show(0, false); });
  // Taps are blocked from the first step of the fade, while the cover is still faint. At t = 0.25
  // the opacity is 0.25 here and 0.75 in FadeIn; a t past 1 is held at the end value.
  animator->AddState("FadeOut", kFadeSeconds, [show](float t) { show(t < 1 ? t : 1, true); });
  animator->AddState("Covered", 1, [show](float) { show(1, true); });
  animator->AddState("FadeIn", kFadeSeconds, [show](float t) { show(t < 1 ? 1 - t : 0, true); });
  animator->SetDefaultState("Idle");
  animator->AddTransition("Idle", "FadeOut", engine::Animator::Condition::Trigger("FadeOut"));
  animator->AddTransition("FadeIn", "FadeOut", engine::Animator::Condition::Trigger("FadeOut"));
  animator->AddTransition("FadeOut", "Covered", engine::Animator::Condition::OnEnd());
  // Covered has no transition on its end, so the screen stays black until FadeIn is triggered,
  // however long a scene takes to load.
  animator->AddTransition("Covered", "FadeIn", engine::Animator::Condition::Trigger("FadeIn"));
  animator->AddTransition("FadeIn", "Idle", engine::Animator::Condition::OnEnd());
  engine::Ref<FadeEvents> callback(events);
  animator->SetStateEndCallback("FadeOut", [callback] {
    if (callback) callback->OnFadeCompleted();
  });
  return root;
}

}  // namespace

void RegisterFaderTemplates() {
  engine::Resources::RegisterTemplate("Varnel/FadeSystem/Fader (Landscape)", [](engine::Transform* parent) {
    return BuildCover(parent, "Fader (Landscape)", {1920, 1080});
  });
  engine::Resources::RegisterTemplate("Varnel/FadeSystem/Fader (Portrait)", [](engine::Transform* parent) {
    return BuildCover(parent, "Fader (Portrait)", {1080, 1920});
  });
}

}  // namespace hunt::content
