#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/aim.h"
#include "app/autoplay/field_eyes.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace hunt::app::autoplay {

class DecisionTrace;
class Hands;

// The bot in a level: turns the view with the look pad toward the practice target or the task's
// bird it picked, leads a mover, raises the scope for far shots, fires once the rifle is ready and
// the crosshair is on, holds fire while a protected animal is in the line, then walks to each
// fallen bird and picks it up.
class HuntPlayer {
 public:
  // One frame of play with the hunter in view. Returns whether there was anything to do
  // (something to shoot or pick up), so the caller can tell a level in progress from its end.
  bool Play(const FieldSight& sight, const HunterView& hunter, Hands& hands, DecisionTrace& trace);
  // Shots fired and birds picked up so far (what the bot counts as progress).
  int shots() const { return shots_; }
  int pickups() const { return pickups_; }
  // Practice targets and birds seen to go down.
  int kills() const { return kills_; }
  // Forgets the level (a new scene).
  void Reset();

 private:
  struct Tracked {
    engine::Ref<engine::GameObject> object;
    std::string name;
    engine::Vector3 last_position;
    engine::Vector3 velocity;
    double seen_at = -1;
  };

  bool Shoot(const FieldSight& sight, const HunterView& hunter, const Quarry& quarry, const std::string& goal,
             const std::string& why, Hands& hands, DecisionTrace& trace);
  void Retrieve(const HunterView& hunter, const Quarry& bird, Hands& hands, DecisionTrace& trace);
  // Turns the view so the camera looks along `direction`; returns the look input given.
  engine::Vector2 TurnToward(const HunterView& hunter, engine::Vector3 direction, Hands& hands);
  void SetScope(const HunterView& hunter, bool raised, Hands& hands);
  // The quarry aimed at already while it is there, else the one nearest the middle of the view.
  const Quarry& Choose(const HunterView& hunter, const std::vector<Quarry>& quarries, bool& in_view);
  void Follow(const Quarry& quarry);
  void CountKills(int alive);

  Tracked tracked_;
  int shots_ = 0;
  int pickups_ = 0;
  int kills_ = 0;
  // Targets and birds alive last frame (-1: none seen yet in this scene).
  int alive_ = -1;
  double scope_changed_at_ = -1e9;
  // Walking to a fallen bird: the distance at the last check, to notice a hunter held up.
  engine::Ref<engine::GameObject> retrieving_;
  float walk_best_ = 1e9f;
  double walk_checked_at_ = -1e9;
  double sidestep_until_ = -1e9;
  float sidestep_ = 1;
  // The look turn asked last frame (degrees), which the camera may not show yet.
  ViewAngles last_turn_;
  // The pick-up button counts a bird even when none is in reach: one press per lit button.
  double picked_at_ = -1e9;
  // Standing by a fallen bird since, and stepping back from it until.
  std::optional<double> close_since_;
  double backing_until_ = -1e9;
  // Holding fire for a protected animal in the line since.
  std::optional<double> holding_since_;
};

}  // namespace hunt::app::autoplay
