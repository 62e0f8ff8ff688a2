/*
 * Keeps score for the hunting scene and ties it to the save record and the labels.
 * UpdateCountsAndLevels routes a kill or pick-up by level to CountTarget or CountBird; CountBird
 * closes a finished task and either calls AssignTask for the next one or, once DayEnded has been
 * called, pays for the day. Awake draws the first TaskID, which AssignTask uses and then advances.
 * The counters shared by these methods are set up in Start for targets and in AssignTask for
 * birds.
 */
#include "hunting/the_game_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/report_fields.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "flow/game_manager.h"
#include "flow/qnt_game_controller.h"
#include "hunting/damage/damage_manager.h"
#include "packages/bird_flock/flock.h"
#include "packages/nav_indicator/nav_indicator.h"
#include "packages/touch_controls/touch_controls.h"
#include "packages/tween/sequence.h"
#include "packages/tween/transform_tweens.h"
#include "packages/tween/ui_tweens.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"

namespace hunt {

namespace {

constexpr const char* kPenaltyMessage = "Penalized for killing endagered animals";
constexpr int kPracticeLevel = 1;
constexpr int kBirdLevel = 2;
constexpr int kPracticeCoins = 1000;
constexpr int kCoinsPerTask = 100;
constexpr float kKnobX = 26;
constexpr float kKnobTime = 0.5f;
constexpr float kRewardCheckPeriod = 20;
// The summaries type in while the level's end has paused the game.
constexpr tween::UpdateType kEndOfLevelClock = tween::UpdateType::Unscaled;

// The objective suffix of a task flock's species tag; null for any other tag.
const char* SpeciesSuffix(const std::string& tag) {
  static constexpr std::pair<const char*, const char*> kSpecies[] = {
      {"Crows", " Crows."},       {"Pigeons", " Pigeons."},   {"Seagulls", " Seagulls."},
      {"Sparrows", " Sparrows."}, {"Vultures", " Vultures."},
  };
  for (const auto& [species, suffix] : kSpecies) {
    if (tag == species) return suffix;
  }
  return nullptr;
}

// Gives 0 without a GameManager, which matches neither level constant, so the level-specific
// branches are skipped.
int CurrentLevel() { return GameManager::HasInstance() ? GameManager::Instance().CurrentLevel : 0; }

// Waits before asking, so the first check comes 20 s after the start. The reference is resolved
// anew on every turn, so a controller that has gone is skipped rather than called.
engine::Routine CheckForRewardVideoEvery(engine::Ref<QNT_GameController> controller) {
  for (;;) {
    co_await engine::WaitForSeconds{kRewardCheckPeriod};
    if (QNT_GameController* gc = controller.Get()) gc->CheckForRewardVideo();
  }
}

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

// Drawn on waking rather than at start, so a first task handed out by something that starts
// before the director (the day timer) already follows the drawn order.
void TheGameManager::Awake() { TaskID = engine::Random::Range(0, 4); }

void TheGameManager::Start() {
  if (engine::Text* coins = CoinsText.Get(); coins && SaveData::Instance()) coins->text = SaveData::GetCoins();
  engine::GameObject* targets = Level1Targets.Get();
  TargetCount = TotalTargetCount = targets ? targets->transform().childCount() : 0;
  HasDayEnded = false;
  int level = CurrentLevel();
  if (level == kPracticeLevel) {
    if (engine::Text* counter = RetriveCountText.Get()) counter->text = fmt::format("0/{}", TotalTargetCount);
  }
  if (level == kBirdLevel) StartCoroutine(CheckForRewardVideoEvery(QNT_GC));
  if (SaveData* save = SaveData::Instance()) {
    ApplyLookSensitivity(save->Sensitivity);
    // Showing the stored value is no change of it: nothing to save.
    if (auto* slider = SettingsSlider.Get()) slider->SetValueWithoutNotify(save->Sensitivity);
  }
  MoveKnob();
  // The animals read one field: the wander points of the level in play.
  for (const auto& points : LevelAI_Positions) {
    // If several sets are active the last one wins; if none is, the scene's own assignment stands.
    if (points && points->gameObject().activeInHierarchy()) AI_Positions = points;
  }
}

void TheGameManager::UpdateCountsAndLevels() {
  // Survival keeps the level number last chosen; a bird picked up there must not count as a
  // practice target or a task's bird.
  if (GameManager::HasInstance() && GameManager::Instance().CurrentGameMode == GameMode::SurvivalMode) return;
  switch (CurrentLevel()) {
    case kBirdLevel:
      CountBird();
      break;
    case kPracticeLevel:
      CountTarget();
      break;
    default:
      break;
  }
}

// Counts up for the label and down for completion: a flock of 3 shows 1/3, 2/3, 3/3, and the third
// pick-up brings BirdCount to 0 and closes the task.
void TheGameManager::CountBird() {
  ++RetrieveCount;
  --BirdCount;
  if (engine::Text* counter = RetriveCountText.Get()) {
    counter->text = fmt::format("{}/{}", RetrieveCount, TotalBirdCount);
    AnimateUI(*counter);
  }
  if (BirdCount > 0 || !CurrentTask) return;
  engine::Destroy(CurrentTask.Get());
  // Cleared here because AssignTask can return before it sets a new task, and at the day's end it
  // is not called at all.
  CurrentTask = nullptr;
  int done = ++TaskCompleted;
  if (!HasDayEnded) {
    AssignTask();
    // AssignTask has already written the new 0/n label; this brings the counter behind it into
    // line before the next pick-up.
    RetrieveCount = 0;
    return;
  }
  if (SaveData* save = SaveData::Instance()) {
    // Pays 100 per task, so 3 tasks add 300. The sum is made in 64 bits and capped, because a
    // 32-bit addition could overflow near the limit.
    int64_t coins = static_cast<int64_t>(save->Coins) + static_cast<int64_t>(done) * kCoinsPerTask;
    save->Coins = static_cast<int32_t>(std::min<int64_t>(coins, std::numeric_limits<int32_t>::max()));
  }
  if (engine::Text* coins = CoinsText.Get()) {
    coins->text = SaveData::GetCoins();
    QNT_SaveSystem::SaveProgress();
    AnimateUI(*coins);
  } else {
    QNT_SaveSystem::SaveProgress();
  }
  if (GameManager::HasInstance()) GameManager::Instance().ObjectiveComplete();
  if (engine::Text* summary = AchievementTask.Get()) {
    tween::TypeText(*summary, fmt::format(" You Completed {} task(s) & Earned {} cash", done, done * kCoinsPerTask), 5)
        .SetUpdate(kEndOfLevelClock);
  }
  // Reset only after the payment and the summary, so the same tasks are not paid for twice.
  TaskCompleted = 0;
}

// TargetCount holds the targets left, so the label subtracts it from the total: with 5 targets,
// the second kill leaves 3 and shows 2/5. Reaching 0 completes the practice.
void TheGameManager::CountTarget() {
  --TargetCount;
  if (engine::Text* counter = RetriveCountText.Get()) {
    counter->text = fmt::format("{}/{}", TotalTargetCount - TargetCount, TotalTargetCount);
    AnimateUI(*counter);
  }
  if (TargetCount > 0) return;
  if (GameManager::HasInstance()) {
    GameManager& facade = GameManager::Instance();
    facade.CurrentLevel += 1;
    facade.ObjectiveComplete();
  }
  if (SaveData* save = SaveData::Instance()) save->Level += 1;
  // Level and coins are both changed before the save, so one write holds the two together; the
  // label below is then typed from the new balance.
  SaveData::AddCoins(kPracticeCoins);
  QNT_SaveSystem::SaveProgress();
  if (engine::Text* coins = CoinsText.Get()) {
    tween::TypeText(*coins, SaveData::GetCoins(), 1).SetUpdate(kEndOfLevelClock);
    AnimateUI(*coins);
  }
  if (engine::Text* summary = AchievementTask.Get()) {
    tween::TypeText(*summary, " You completed the Practice & Earned 1K cash", 5).SetUpdate(kEndOfLevelClock);
    AnimateUI(*summary);
  }
}

void TheGameManager::AssignTask() {
  if (Tasks.empty()) {
    engine::Debug::LogError("TheGameManager: no task templates; no task is given.");
    return;
  }
  // The first index is drawn in Awake without regard to the number of templates, so it is checked
  // before it is used as a subscript.
  if (TaskID < 0 || static_cast<size_t>(TaskID) >= Tasks.size()) {
    engine::Debug::LogError(
        fmt::format("TheGameManager: task index {} is outside the {} templates; using 0.", TaskID, Tasks.size()));
    TaskID = 0;
  }
  // Without a second level root the task is spawned with no parent.
  engine::Transform* parent = Levels.size() > 1 && Levels[1] ? &Levels[1]->transform() : nullptr;
  engine::GameObject* task = engine::Resources::Instantiate(Tasks[static_cast<size_t>(TaskID)], parent);
  // The count minus one is the modulus: the last template is only ever a day's first task.
  int modulus = std::max(1, static_cast<int>(Tasks.size()) - 1);
  // Advanced before the null check, so a template that fails to load is not the one tried next
  // when there are others in the cycle.
  TaskID = (TaskID + 1) % modulus;
  if (!task) return;  // logged by Resources
  task->transform().SetPosition(TaskPosition);
  task->transform().localRotation = engine::Quaternion::identity();
  CurrentTask = task;
  auto* flock = task->GetComponent<bird_flock::Flock>();
  BirdCount = TotalBirdCount = flock ? flock->birdCount : 0;
  if (engine::Text* counter = RetriveCountText.Get()) counter->text = fmt::format("0/{}", BirdCount);
  engine::Text* objective = ObjPanel ? ObjPanel->GetComponent<engine::Text>() : nullptr;
  if (!objective) return;
  // A known tag such as Crows with 5 birds gives "Kill & Retrieve 5 Crows."; with any other tag
  // the previous objective text stays, though it is still animated below.
  if (const char* suffix = SpeciesSuffix(task->tag)) {
    objective->text = fmt::format("Kill & Retrieve {}{}", BirdCount, suffix);
  }
  AnimateUI(*objective);
}

// Only raises the flag. CountBird reads it when the current task's last bird is picked up, and the
// day is paid then.
void TheGameManager::DayEnded() { HasDayEnded = true; }

void TheGameManager::Reward() {
  // Counted before the task is looked up, so a video adds to the total even when there is no bird
  // to mark.
  ++RewardsGranted;
  engine::GameObject* task = CurrentTask.Get();
  if (!task) return;
  for (DamageManager* bird : task->GetComponentsInChildren<DamageManager>()) {
    auto* indicator = bird->gameObject().GetComponentInChildren<nav_indicator::NavIndicator>();
    // A bird already marked is passed over, alive or dead, so each video marks another one.
    if (!indicator || indicator->indicatorOn()) continue;
    indicator->SetIndicator(true);
    return;
  }
}

void TheGameManager::SetSensitivity() {
  const engine::Slider* slider = SettingsSlider.Get();
  if (!slider) return;
  // What gets saved is the value in effect on the pad, not the slider's, so a value the pad
  // refuses never reaches the record.
  float sensitivity = ApplyLookSensitivity(slider->value());
  if (SaveData* save = SaveData::Instance()) save->Sensitivity = sensitivity;
  QNT_SaveSystem::SaveProgress();
}

float TheGameManager::ApplyLookSensitivity(float sensitivity) {
  touch_controls::TouchControl* pad = LookPad.Get();
  if (!pad) return sensitivity;
  pad->SetSensitivity(sensitivity);
  for (const auto& other : OtherLookPads) {
    // Copies what LookPad now holds rather than the argument, which keeps the pads equal even
    // after a refusal.
    if (other) other->SetSensitivity(pad->sensitivity());
  }
  return pad->sensitivity();
}

void TheGameManager::ToggleAutoFire() {
  if (SaveData* save = SaveData::Instance()) save->AutoFire = !save->AutoFire;
  QNT_SaveSystem::SaveProgress();
  // Comes after the flip, since MoveKnob takes its side from the saved flag.
  MoveKnob();
}

void TheGameManager::MoveKnob() {
  engine::Image* knob = autoFireKnob.Get();
  const SaveData* save = SaveData::Instance();
  if (!knob || !save) return;
  // The switch sits on the pause screen, where game time stands still.
  tween::MoveLocalX(knob->transform(), save->AutoFire ? kKnobX : -kKnobX, kKnobTime)
      .SetUpdate(tween::UpdateType::Unscaled);
}

// Takes the parent of each set of points as its level root and returns the first set whose root is
// above the object. An animal therefore gets its own level's points even if AI_Positions refers to
// another level.
engine::Transform* TheGameManager::AI_PositionsFor(const engine::GameObject& object) const {
  for (const auto& points : LevelAI_Positions) {
    engine::Transform* level = points ? points->parent() : nullptr;
    if (level && object.transform().IsChildOf(*level)) return points.Get();
  }
  return AI_Positions.Get();
}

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
  // The swell below ends at 1.4 and nothing scales the panel back, so each message has to start
  // from 1 again.
  panel->transform().localScale = engine::Vector3::one();
  tween::NewSequence()
      .Append(tween::Fade(*panel, 1, 0.1f))
      .Append(tween::Scale(panel->transform(), 1.4f, 0.6f))
      .AppendInterval(0.5f)
      .Append(tween::Fade(*panel, 0, 0.2f));
}

// Only the copy moves and fades, so the caller may change the label's text or colour straight
// afterwards without disturbing the animation. Repeated calls each make their own copy.
void TheGameManager::AnimateUI(engine::Text& ToAnimate) {
  engine::Text* copy = CopyLabel(ToAnimate);
  auto* rect = copy->GetComponent<engine::RectTransform>();
  engine::Vector3 local = ToAnimate.transform().localPosition;
  // Starts the copy from the label's local x and y; the tween then changes y alone.
  rect->anchoredPosition = {local.x, local.y};
  // The completion callback checks this reference because the copy may already have been destroyed
  // by then, for instance along with its parent.
  engine::Ref<engine::GameObject> floating(&copy->gameObject());
  tween::MoveAnchoredY(*rect, 100, 2).OnComplete([floating] {
    if (engine::GameObject* object = floating.Get()) engine::Destroy(object);
  });
  // Lasts the same 2 s as the rise, so the copy has faded out by the time it is destroyed.
  tween::Fade(*copy, 0, 2);
}

void TheGameManager::Report(nlohmann::ordered_json& fields) const {
  using engine::Field;
  using Self = TheGameManager;
  // Pairs each reported name with a member pointer, which lets ReportFields read private counters
  // as well; a new field is reported by adding an entry here.
  static constexpr std::tuple kReported{
      Field{"AI_Positions", &Self::AI_Positions},
      Field{"CoinsText", &Self::CoinsText},
      Field{"Message", &Self::Message},
      Field{"MessageText", &Self::MessageText},
      Field{"SettingsSlider", &Self::SettingsSlider},
      Field{"LookPad", &Self::LookPad},
      Field{"autoFireKnob", &Self::autoFireKnob},
      Field{"CurrentTask", &Self::CurrentTask},
      Field{"TaskID", &Self::TaskID},
      Field{"TaskCompleted", &Self::TaskCompleted},
      Field{"RetrieveCount", &Self::RetrieveCount},
      Field{"HasDayEnded", &Self::HasDayEnded},
      Field{"RewardsGranted", &Self::RewardsGranted},
      Field{"TargetCount", &Self::TargetCount},
      Field{"TotalTargetCount", &Self::TotalTargetCount},
      Field{"BirdCount", &Self::BirdCount},
      Field{"TotalBirdCount", &Self::TotalBirdCount},
  };
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
