#include "flow/game_tutorial.h"

#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "flow/game_manager.h"
#include "foundation/qnt_settings.h"

namespace hunt {
namespace {

using engine::Transform;
using engine::Vector2;

// The scale the parents below the root canvas lay `element`'s rect out with.
Vector2 LayoutScaleAbove(const Transform& element) {
  engine::Canvas* canvas = engine::RootCanvasOf(element.gameObject());
  const Transform* stop = canvas ? &canvas->transform() : nullptr;
  Vector2 scale{1, 1};
  for (const Transform* at = element.parent(); at && at != stop; at = at->parent()) {
    if (!at->gameObject().GetComponent<engine::RectTransform>()) continue;
    scale.x *= at->localScale.x;
    scale.y *= at->localScale.y;
  }
  return scale;
}

Vector2 CentreOf(const engine::GameObject& object) {
  engine::Rect r = engine::ScreenRectOf(object);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// Moves `element` under `parent` without changing how it looks on screen. A widget is laid out
// from its anchored position inside its parent's rect and drawn at its parents' scale, so keeping
// the world position is not enough: its own scale takes over the scale change, and its anchored
// position is shifted back by however far its centre moved. Other objects keep their world
// position.
void ReparentInPlace(Transform& element, Transform* parent) {
  auto* rect = element.gameObject().GetComponent<engine::RectTransform>();
  Vector2 centre = rect ? CentreOf(element.gameObject()) : Vector2{};
  Vector2 old_scale = LayoutScaleAbove(element);
  element.SetParent(parent, true);
  if (!rect || element.parent() != parent) return;
  Vector2 new_scale = LayoutScaleAbove(element);
  if (new_scale.x == 0 || new_scale.y == 0) return;  // a flattened parent shows it nowhere anyway
  element.localScale.x *= old_scale.x / new_scale.x;
  element.localScale.y *= old_scale.y / new_scale.y;
  Vector2 moved = CentreOf(element.gameObject()) - centre;
  rect->anchoredPosition = rect->anchoredPosition - Vector2{moved.x / new_scale.x, moved.y / new_scale.y};
}

}  // namespace

GameTutorial::GameTutorial() : TimeScale(QNTSettings::GetDefaultTimeScale()) {}

void GameTutorial::Start() {
  InitializeTutorial();
  QueueInstruction();
}

void GameTutorial::InitializeTutorial() {
  if (TutorialPanel) TutorialPanel->SetActive(false);
  Delay = engine::WaitForSeconds{InstructionDelay};
  for (auto& card : Instructions) {
    if (auto* instruction = card.Instruction.Get()) {
      // A card without a button cannot be moved past: the queue stops there.
      if (auto* button = instruction->GetComponentInChildren<engine::Button>(true)) {
        button->onClick.Add(this, &GameTutorial::QueueInstruction);
      }
      instruction->SetActive(false);
    }
    card.ParentCache = card.TargetObject ? card.TargetObject->parent() : nullptr;
  }
}

void GameTutorial::QueueInstruction() {
  // Only the card on show moves the queue on; a second press before the next card, or a press
  // on a card left visible after the last, would skip a card or complete a second objective.
  if (stage == Stage::Waiting || stage == Stage::Done) return;
  engine::Time::SetTimeScale(QNTSettings::GetDefaultTimeScale());
  ResetParents();
  if (TutorialPanel) TutorialPanel->SetActive(false);
  if (count != static_cast<int32_t>(Instructions.size())) {
    ++count;
    stage = Stage::Waiting;
    StartCoroutine(ShowNextInstruction());
  } else {
    stage = Stage::Done;
    GameManager::Instance().ObjectiveComplete();
  }
}

engine::Routine GameTutorial::ShowNextInstruction() {
  co_await Delay;
  if (TutorialPanel) TutorialPanel->SetActive(true);
  engine::Time::SetTimeScale(TimeScale);
  // Index loop: showing a card runs its components' callbacks.
  for (size_t i = 0; i < Instructions.size(); ++i) {
    bool current = Instructions[i].QueueID == count;
    if (auto* instruction = Instructions[i].Instruction.Get()) instruction->SetActive(current);
    auto* target = Instructions[i].TargetObject.Get();
    if (current && target && TutorialPanel) ReparentInPlace(*target, &TutorialPanel->transform());
  }
  stage = Stage::Showing;
}

void GameTutorial::ResetParents() {
  for (auto& card : Instructions) {
    auto* target = card.TargetObject.Get();
    if (!target || target->parent() == card.ParentCache.Get()) continue;
    ReparentInPlace(*target, card.ParentCache.Get());
  }
}

void GameTutorial::SpecifyIndex() {
  for (size_t i = 0; i < Instructions.size(); ++i) Instructions[i].QueueID = static_cast<int32_t>(i + 1);
}

void GameTutorial::Report(nlohmann::ordered_json& fields) const {
  using engine::Computed;
  using engine::Field;
  static constexpr std::tuple kReported{
      Field{"count", &GameTutorial::count},
      Field{"InstructionDelay", &GameTutorial::InstructionDelay},
      Field{"TimeScale", &GameTutorial::TimeScale},
      Computed{"Instructions", [](const GameTutorial& self) { return self.Instructions.size(); }},
      Field{"TutorialPanel", &GameTutorial::TutorialPanel},
      Computed{"ShownCards",
               [](const GameTutorial& self) {
                 std::vector<engine::Ref<engine::GameObject>> shown;
                 for (auto& card : self.Instructions) {
                   if (card.Instruction && card.Instruction->activeSelf()) shown.push_back(card.Instruction);
                 }
                 return shown;
               }},
  };
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
