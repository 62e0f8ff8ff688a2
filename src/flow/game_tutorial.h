#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace hunt {

// A tutorial level's instruction cards, shown one after another over a dimming panel. The element
// a card talks about is lifted above the panel while the card shows; the card's button moves on,
// and the press on the last card completes an objective through the facade.
class GameTutorial : public engine::Component {
 public:
  // One card.
  struct Tutorial {
    int32_t QueueID = 0;                          // 1 for the first card shown
    engine::Ref<engine::GameObject> Instruction;  // the card, holding the button that moves on
    engine::Ref<engine::Transform> TargetObject;  // lifted above the panel while the card shows
    engine::Ref<engine::Transform> ParentCache;   // TargetObject's parent at start
  };

  GameTutorial();

  float InstructionDelay = 1;  // seconds of game time between a press and the next card
  float TimeScale;             // while a card shows; the kit's default time scale unless set
  std::vector<Tutorial> Instructions;
  engine::Ref<engine::GameObject> TutorialPanel;
  engine::Ref<engine::Transform> CacheParent;  // kept for the scene's sake; not read

  // Closes the card shown and queues the next one, or completes the tutorial after the last.
  // Bound to every card's button. A press while no card shows (during the wait for the next one,
  // or once the tutorial is done) is ignored.
  void QueueInstruction();
  // Authoring: numbers the cards 1 to N in list order.
  void SpecifyIndex();

  int32_t queuedCount() const { return count; }

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;

 private:
  enum class Stage { NotStarted, Waiting, Showing, Done };

  void InitializeTutorial();
  engine::Routine ShowNextInstruction();
  void ResetParents();

  int32_t count = 0;  // cards queued so far
  engine::WaitForSeconds Delay{0};
  Stage stage = Stage::NotStarted;
};

}  // namespace hunt
