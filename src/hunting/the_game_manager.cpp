#include "hunting/the_game_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "packages/tween/sequence.h"
#include "packages/tween/transform_tweens.h"
#include "packages/tween/ui_tweens.h"
#include "services/save/save_data.h"

namespace hunt {

namespace {

constexpr const char* kPenaltyMessage = "Penalized for killing endagered animals";

// A label like `original`, beside it under the same parent.
engine::Text* CopyLabel(const engine::Text& original) {
  engine::Transform& from = original.transform();
  engine::GameObject* copy = engine::GameObject::Create(original.gameObject().name + "(Clone)", from.parent());
  engine::Transform& to = copy->transform();
  to.localPosition = from.localPosition;
  to.localRotation = from.localRotation;
  to.localScale = from.localScale;
  auto* rect = copy->AddComponent<engine::RectTransform>();
  if (const auto* shape = original.GetComponent<engine::RectTransform>()) {
    rect->anchorMin = shape->anchorMin;
    rect->anchorMax = shape->anchorMax;
    rect->pivot = shape->pivot;
    rect->sizeDelta = shape->sizeDelta;
  }
  auto* label = copy->AddComponent<engine::Text>();
  label->text = original.text;
  label->fontSize = original.fontSize;
  label->alignment = original.alignment;
  label->color = original.color;
  label->raycastTarget = original.raycastTarget;
  return label;
}

}  // namespace

void TheGameManager::Penalty(int amount) {
  SaveData* save = SaveData::Instance();
  if (!save) {
    engine::Debug::LogError(
        fmt::format("TheGameManager: no save record; the penalty of {} coins is not charged.", amount));
    return;
  }
  // The balance may go negative, but never wraps around.
  int64_t balance = static_cast<int64_t>(save->Coins) - amount;
  balance = std::clamp<int64_t>(balance, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  save->Coins = static_cast<int32_t>(balance);
  if (engine::Text* coins = CoinsText.Get()) {
    coins->text = SaveData::GetCoins();
    AnimateUI(*coins);
  }
  DisplayMessage(kPenaltyMessage);
}

void TheGameManager::DisplayMessage(const std::string& message) {
  if (engine::Text* text = MessageText.Get()) text->text = message;
  engine::CanvasGroup* panel = Message.Get();
  if (!panel) return;
  panel->transform().localScale = engine::Vector3::one();
  tween::NewSequence()
      .Append(tween::Fade(*panel, 1, 0.1f))
      .Append(tween::Scale(panel->transform(), 1.4f, 0.6f))
      .AppendInterval(0.5f)
      .Append(tween::Fade(*panel, 0, 0.2f));
}

void TheGameManager::AnimateUI(engine::Text& ToAnimate) {
  engine::Text* copy = CopyLabel(ToAnimate);
  auto* rect = copy->GetComponent<engine::RectTransform>();
  engine::Vector3 local = ToAnimate.transform().localPosition;
  rect->anchoredPosition = {local.x, local.y};
  engine::Ref<engine::GameObject> floating(&copy->gameObject());
  tween::MoveAnchoredY(*rect, 100, 2).OnComplete([floating] {
    if (engine::GameObject* object = floating.Get()) engine::Destroy(object);
  });
  tween::Fade(*copy, 0, 2);
}

void TheGameManager::Report(nlohmann::ordered_json& fields) const {
  using engine::Field;
  using Self = TheGameManager;
  static constexpr std::tuple kReported{
      Field{"AI_Positions", &Self::AI_Positions},
      Field{"CoinsText", &Self::CoinsText},
      Field{"Message", &Self::Message},
      Field{"MessageText", &Self::MessageText},
  };
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
