/*
 * Builds the consent screen as a template in two shapes that differ in the root's name and the
 * canvas resolution. BuildDialogue puts the canvas and the ConsentDialogue component on the root,
 * then lays a backdrop and a panel under it. The panel's size follows from the resolution, and its
 * buttons call methods of the component through guarded callbacks.
 */
#include "content/templates/consent_dialogue.h"

#include <string>

#include "content/ui_factory.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "mediation/consent_dialogue.h"

namespace hunt::content {
namespace {

// Above the game's screens and the fader, so nothing can be tapped past it.
constexpr int kConsentSortingOrder = 2000;

constexpr const char* kTitle = "Your privacy";
constexpr const char* kRequest =
    "We and our partners use your data to show you ads that suit you and to measure how the game is "
    "played. You can read how in our Privacy Policy and Terms of Service. Tap Accept to agree.";

engine::GameObject* BuildDialogue(engine::Transform* parent, const std::string& name, engine::Vector2 resolution) {
  auto* root = engine::GameObject::Create(name, parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kConsentSortingOrder;
  canvas->referenceResolution = resolution;
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  auto* dialogue = root->AddComponent<ConsentDialogue>();
  engine::Ref<ConsentDialogue> target(dialogue);
  // Turns a method of the dialogue into a button action. The inner lambda copies the Ref and the
  // method pointer because it outlives this function, and the check makes a tap do nothing when
  // the Ref is empty.
  auto call = [target](void (ConsentDialogue::*operation)()) {
    return [target, operation] {
      if (target) (target.Get()->*operation)();
    };
  };

  // The backdrop takes every tap that misses the panel.
  AddImage(MakeStretched("Backdrop", &root->transform()), {0, 0, 0, 0.7f});
  // A 1080 by 1920 canvas gets the tall panel, 960 by 1200; 1920 by 1080 gets 1200 by 760. A
  // square resolution would count as landscape.
  bool portrait = resolution.y > resolution.x;
  engine::Vector2 panel_size = portrait ? engine::Vector2{960, 1200} : engine::Vector2{1200, 760};
  auto* panel = MakeRect("Panel", &root->transform(), {0.5f, 0.5f}, panel_size);
  AddImage(panel, {0.1f, 0.12f, 0.1f, 0.95f});
  auto& inside = panel->transform();

  AddText(MakeRect("Title", &inside, {0.5f, 0.88f}, {panel_size.x - 80, 90}), kTitle, 48);
  AddText(MakeRect("Text", &inside, {0.5f, 0.6f}, {panel_size.x - 120, panel_size.y * 0.35f}), kRequest, 30);
  // The rows are placed by fractions of the panel's height so that they clear each other in both
  // shapes: on the 760 high panel the text box ends at 0.425 and these 80 high links reach up to
  // about 0.39.
  MakeButton("OpenPrivacyURL", &inside, "Privacy Policy", {0.3f, 0.34f}, {380, 80},
             call(&ConsentDialogue::OpenPrivacyURL));
  MakeButton("OpenTermsofServiceURL", &inside, "Terms of Service", {0.7f, 0.34f}, {380, 80},
             call(&ConsentDialogue::OpenTermsofServiceURL));
  MakeButton("AcceptConsentStatus", &inside, "Accept", {0.5f, 0.14f}, {420, 100},
             call(&ConsentDialogue::AcceptConsentStatus));
  MakeButton("CloseConsentDialogue", &inside, "X", {0.95f, 0.93f}, {80, 80},
             call(&ConsentDialogue::CloseConsentDialogue));
  return root;
}

}  // namespace

void RegisterConsentDialogueTemplates() {
  engine::Resources::RegisterTemplate("Varnel/Brokett/Privacy/Prefabs/Consent-Dialogue (Landscape)",
                                      [](engine::Transform* parent) {
                                        return BuildDialogue(parent, "Consent-Dialogue (Landscape)", {1920, 1080});
                                      });
  engine::Resources::RegisterTemplate("Varnel/Brokett/Privacy/Prefabs/Consent-Dialogue (Portrait)",
                                      [](engine::Transform* parent) {
                                        return BuildDialogue(parent, "Consent-Dialogue (Portrait)", {1080, 1920});
                                      });
}

}  // namespace hunt::content
