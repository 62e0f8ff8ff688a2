#pragma once

#include <optional>
#include <string>

#include "app/autoplay/decision_trace.h"
#include "app/autoplay/hands.h"
#include "app/autoplay/hunt_player.h"
#include "app/autoplay/menu_player.h"

namespace hunt::app::autoplay {

// The player bot of `huntgame --autoplay`: plays the menus and the levels as a person would, by
// looking at the screen and the level and giving only a person's input (taps, the on-screen touch
// controls, the answer to a dialog). It clears the practice, then plays bird-hunting days, every
// third one followed by the practice again, for as long as the run lasts. With no progress for a
// while it backs out to the main menu and starts over. Every decision is traced as a "bot" line.
//
// Tick once a frame in the frame's input phase, before the input events are dispatched. Uses no
// clock but the game's, so a headless run with the same seed makes the same decisions.
class PlayerBot {
 public:
  void Tick();

 private:
  void SceneChanged(const std::string& scene);
  void Tap(const MenuChoice& choice, double now);
  bool AnswerDialog(double now);
  void WatchProgress(double now);
  void Progressed(double now) { progressed_at_ = now; }

  Hands hands_;
  DecisionTrace trace_;
  HuntPlayer hunt_;
  PlayPlan plan_;
  std::string scene_;
  double scene_since_ = 0;
  double tapped_at_ = -1e9;
  std::optional<double> result_since_;  // a result panel in view since
  FieldSight sight_;
  double looked_at_ = -1e9;  // the last glance around
  double progressed_at_ = 0;
  int level_playing_ = 0;  // the level picked last at the level selection
  int seen_pickups_ = 0;
  int seen_kills_ = 0;
};

}  // namespace hunt::app::autoplay
