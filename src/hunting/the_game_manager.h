#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "flow/rewarded_video_receiver.h"
#include "foundation/singleton.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace touch_controls {
class TouchControl;
}

namespace hunt {

class QNT_GameController;

// The gameplay scene's one director, found through Instance(): counts the practice targets and
// the retrieved birds of the bird-hunting tasks, hands out the tasks, pays the coins, charges the
// penalty for protected animals, shows the pop-up messages, keeps the aiming sensitivity and the
// auto-fire switch in the save record and pays a rewarded video by marking a bird.
class TheGameManager : public engine::Component, public Singleton<TheGameManager>, public RewardedVideoReceiver {
 public:
  // Scene references (assigned by the scene, never by code).
  std::vector<engine::Ref<engine::GameObject>> Levels;  // level roots; task flocks go under [1]
  engine::Ref<engine::CanvasGroup> Message;             // the pop-up message panel
  engine::Ref<engine::Text> MessageText;                // the pop-up's text
  std::vector<std::string> Tasks;                       // task flock templates (Resources paths)
  engine::Vector3 TaskPosition;                         // where every task is spawned
  engine::Ref<engine::GameObject> ObjPanel;             // carries the objective line's text
  engine::Ref<engine::Transform> AI_Positions;          // the playing level's wander points (its children)
  engine::Ref<engine::Text> CoinsText;                  // the coin balance
  engine::Ref<engine::Text> AchievementTask;            // the end-of-practice and end-of-day summary
  engine::Ref<engine::Text> RetriveCountText;           // done / total of the targets or the task's birds
  engine::Ref<QNT_GameController> QNT_GC;               // asked every 20 s whether a video can be offered
  engine::Ref<engine::Slider> SettingsSlider;           // the aiming sensitivity
  engine::Ref<touch_controls::TouchControl> LookPad;    // its sensitivity is the aiming sensitivity
  // The other hunters' look touchpads: each keeps LookPad's sensitivity, so whichever hunter
  // plays aims as the player set it.
  std::vector<engine::Ref<touch_controls::TouchControl>> OtherLookPads;
  engine::Ref<engine::Image> autoFireKnob;        // local x 26 on, -26 off
  engine::Ref<engine::GameObject> Level1Targets;  // the practice targets are its children

  // Every level's wander points, each under its level's root; AI_Positions is the one of the
  // level in play (see AI_PositionsFor).
  std::vector<engine::Ref<engine::Transform>> LevelAI_Positions;

  // State.
  engine::Ref<engine::GameObject> CurrentTask;  // the task in progress; null when none
  int TaskID = 0;                               // index in Tasks of the next task
  int TaskCompleted = 0;                        // tasks completed this day
  int RetrieveCount = 0;                        // birds retrieved in the current task
  bool HasDayEnded = false;
  int RewardsGranted = 0;  // rewarded videos paid in this scene

  // A practice target killed (level 1) or a bird retrieved (level 2).
  void UpdateCountsAndLevels();
  // Spawns Tasks[TaskID] as the current task and announces it; the next index cycles through all
  // but the last template (the count minus one is the modulus).
  void AssignTask();
  // Shows `message` on the pop-up panel: fades in, swells, holds and fades out (1.4 s). A second
  // message during one replaces the text at once; both animations play on.
  void DisplayMessage(const std::string& message);
  // The bird-hunting day's time is up: the task in progress is the day's last.
  void DayEnded();
  // The rewarded-video hint: marks the first bird of the task that is alive, or dead and unmarked.
  void Reward() override;
  // Takes `amount` coins from the save record (the balance may go below zero, stopping at the
  // 32-bit limit), shows the new balance and the penalty message. Not saved here: the next save
  // of the record writes it. Without a save record the coins stay as they are (logged).
  void Penalty(int amount);
  // The slider's value becomes the aiming sensitivity, saved.
  void SetSensitivity();
  // Inverts the saved auto-fire switch and moves its knob.
  void ToggleAutoFire();
  // A floating copy of `ToAnimate` that rises to anchored y 100 and fades out over 2 s, then is
  // destroyed; the widget itself is unchanged.
  void AnimateUI(engine::Text& ToAnimate);

  // The wander points of the level `object` stands in (AI_Positions when none of LevelAI_Positions
  // is beside one of its ancestors).
  engine::Transform* AI_PositionsFor(const engine::GameObject& object) const;

  // Counts, task state and references.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void CountTarget();
  void CountBird();
  void MoveKnob();
  // LookPad takes `sensitivity` (a pad refuses a value that is not positive and finite) and the
  // other pads follow it. Returns the sensitivity now in effect, `sensitivity` without a pad.
  float ApplyLookSensitivity(float sensitivity);
  void StartRewardCheck();

  int TargetCount = 0;
  int TotalTargetCount = 0;
  int BirdCount = 0;
  int TotalBirdCount = 0;
};

}  // namespace hunt
