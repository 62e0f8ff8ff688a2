#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/singleton.h"

namespace engine {
class CanvasGroup;
class Text;
class Transform;
}  // namespace engine

namespace hunt {

// The gameplay scene's director, found by other components through Instance(). For now it holds
// the wander points of the ground animals, charges the coin penalty for killing one, and shows
// the pop-up messages; the task and target rules join it with the hunting gameplay.
class TheGameManager : public engine::Component, public Singleton<TheGameManager> {
 public:
  // Scene references (assigned by the scene, never by code).
  engine::Ref<engine::Transform> AI_Positions;  // its direct children are the animals' wander points
  engine::Ref<engine::Text> CoinsText;          // the coin balance
  engine::Ref<engine::CanvasGroup> Message;     // the pop-up message panel
  engine::Ref<engine::Text> MessageText;        // the pop-up's text

  // Takes `amount` coins from the save record (the balance may go below zero, stopping at the
  // 32-bit limit), shows the new balance and the penalty message. Not saved here: the next save
  // of the record writes it. Without a save record the coins stay as they are (logged).
  void Penalty(int amount);
  // Shows `message` on the pop-up panel: fades in, swells, holds and fades out (1.4 s). A second
  // message during one replaces the text at once; both animations play on.
  void DisplayMessage(const std::string& message);
  // A floating copy of `ToAnimate` that rises to anchored y 100 and fades out over 2 s, then is
  // destroyed; the widget itself is unchanged.
  void AnimateUI(engine::Text& ToAnimate);

  // AI_Positions, CoinsText, Message, MessageText
  void Report(nlohmann::ordered_json& fields) const override;
};

}  // namespace hunt
