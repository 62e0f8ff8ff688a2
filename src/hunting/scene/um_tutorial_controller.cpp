/*
 * Walks the player through a panel's child pages and then retires the panel. Start hides the panel
 * and its pages, then either switches the object off or fades the panel in, wires the buttons and
 * calls ShowNext. A page change runs as a chain: FadeOut takes a callback, which deactivates the
 * old page and fades in the new one. Childs is filled in Start and the page methods index into it,
 * so Start must run before them.
 */
#include "hunting/scene/um_tutorial_controller.h"

#include <cctype>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "packages/tween/ui_tweens.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"

namespace hunt {
namespace {

// Returns the object's group, adding one when it has none, so that pages need not carry a
// CanvasGroup to be faded.
engine::CanvasGroup& GroupOf(engine::GameObject& object) {
  auto* group = object.GetComponent<engine::CanvasGroup>();
  return group ? *group : *object.AddComponent<engine::CanvasGroup>();
}

void SetInput(engine::CanvasGroup& group, bool on) {
  group.interactable = on;
  group.blocksRaycasts = on;
}

// The game has one font family, so only the size and the upper case apply; ASCII letters are
// raised, other UTF-8 bytes kept.
void UpperCase(std::string& text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 128) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
}

engine::Button* PageButton(const engine::Transform& page) {
  return page.gameObject().GetComponentInChildren<engine::Button>(true);
}

}  // namespace

void UM_TutorialController::Report(nlohmann::ordered_json& fields) const {
  fields["currentTutorial"] = currentTutorial;
  fields["ChildCount"] = ChildCount;
  fields["active"] = gameObject().activeSelf();
  if (SelfPanel) fields["alpha"] = SelfPanel->alpha;
}

void UM_TutorialController::Start() {
  Self = &transform();
  ChildCount = Self->childCount();
  SelfPanel = &GroupOf(gameObject());
  SelfPanel->alpha = 0;
  SetInput(*SelfPanel, false);
  Childs.clear();
  for (int i = 0; i < ChildCount; ++i) Childs.emplace_back(Self->GetChild(i));
  for (auto& page : Childs) {
    auto& group = GroupOf(page->gameObject());
    page->gameObject().SetActive(false);
    group.alpha = 0;
    SetInput(group, false);
  }
  for (auto* text : gameObject().GetComponentsInChildren<engine::Text>(true)) {
    // The range test comes before the cast, as converting NaN or infinity to int is undefined.
    if (ChangeFontSize && std::isfinite(FontSize) && FontSize >= 1) text->fontSize = static_cast<int>(FontSize);
    if (ChangeFontStyle) UpperCase(text->text);
  }
  const SaveData* record = SaveData::Instance();
  if (!record || !record->Tutorial || ChildCount == 0) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  FadeIn(*SelfPanel);
  WireButtons();
  ShowNext();
}

void UM_TutorialController::FadeIn(engine::CanvasGroup& group) {
  if (UseFade) {
    tween::Fade(group, 1, FadeSpeed);
  } else {
    group.alpha = 1;
  }
  SetInput(group, true);
}

void UM_TutorialController::FadeOut(engine::CanvasGroup& group, std::function<void()> then) {
  SetInput(group, false);
  if (!UseFade) {
    group.alpha = 0;
    then();
    return;
  }
  // The callers' callbacks hold a bare this; checking the reference first keeps them from running
  // on a component destroyed during the fade.
  engine::Ref<UM_TutorialController> self = this;
  tween::Fade(group, 0, FadeSpeed).OnComplete([self, then = std::move(then)] {
    if (self) then();
  });
}

void UM_TutorialController::WireButtons() {
  for (auto& page : Childs) {
    auto* button = PageButton(*page);
    if (!button) continue;  // every authored page carries one
    if (auto* image = button->GetComponent<engine::Image>()) image->SetNativeSize();
    button->onClick.Add(this, &UM_TutorialController::ShowNext);
  }
  // Clearing removes the ShowNext listener added in the loop, so the last click ends the tutorial
  // instead of advancing. Childs.back() needs at least one page, which Start has made sure of.
  if (auto* last = PageButton(*Childs.back())) {
    if (auto* image = last->GetComponent<engine::Image>()) image->SetNativeSize();
    last->onClick.Clear();
    last->onClick.Add(this, &UM_TutorialController::EndTutorial);
  }
}

// Counter 0 opens page 0 directly, as there is no earlier page to fade out; counter 1 switches
// from page 0 to page 1, and so on.
void UM_TutorialController::ShowNext() {
  if (currentTutorial == 0) {
    Childs[0]->gameObject().SetActive(true);
    FadeIn(GroupOf(Childs[0]->gameObject()));
  } else if (currentTutorial < ChildCount) {
    SwitchPage(currentTutorial - 1, currentTutorial);
  }
  currentTutorial += 1;
}

void UM_TutorialController::SwitchPage(int32_t from, int32_t to) {
  FadeOut(GroupOf(Childs[from]->gameObject()), [this, from, to] { TurnOn(from, to); });
}

void UM_TutorialController::TurnOn(int32_t from, int32_t to) {
  Childs[from]->gameObject().SetActive(false);
  Childs[to]->gameObject().SetActive(true);
  FadeIn(GroupOf(Childs[to]->gameObject()));
}

void UM_TutorialController::EndTutorial() {
  // Saved before the closing fades begin, so the flag does not depend on their finishing.
  if (SaveData* record = SaveData::Instance()) {
    record->Tutorial = false;
    QNT_SaveSystem::SaveProgress();
  }
  FadeOut(GroupOf(Childs.back()->gameObject()), [this] { TurnPanelOff(); });
}

void UM_TutorialController::TurnPanelOff() {
  Childs.back()->gameObject().SetActive(false);
  // The object goes inactive only once the panel has faded, which starts after the last page is
  // gone.
  FadeOut(*SelfPanel, [this] { gameObject().SetActive(false); });
}

}  // namespace hunt
