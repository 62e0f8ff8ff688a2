#include "app/autoplay/hunt_player.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/autoplay/decision_trace.h"
#include "app/autoplay/hands.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "hunting/gun/gun.h"
#include "packages/weapon_kit/fps_controller.h"

namespace hunt::app::autoplay {
namespace {

constexpr const char* kMoveStick = "Move Joystick";
constexpr const char* kFire = "ShootRight";
constexpr const char* kScope = "Scope";
constexpr const char* kSprint = "Sprint";
constexpr const char* kPick = "Pick";

// What a hunter knows of his rifle: the round's speed, and that it leaves about two frames after
// the finger goes down.
constexpr float kRoundSpeed = 400;
constexpr float kShotDelay = 0.035f;
// Beyond this the scope goes up.
constexpr float kScopeRange = 40;
constexpr double kScopeSettle = 0.5;
// The share of the remaining angle turned per frame, and the most degrees a frame.
constexpr float kTurnShare = 0.5f;
constexpr float kMostTurn = 6;
// How far from the aim point the crosshair may pass for the shot to be taken.
constexpr float kTargetTolerance = 0.35f;
constexpr float kBirdTolerance = 0.18f;
// Protected animals within this of the line of fire (metres) hold the shot.
constexpr float kAnimalClearance = 2.5f;
constexpr float kAnimalHeight = 0.8f;
constexpr double kHoldBeforeStepping = 1.5;
// A bird picked up goes at once; a lit button a moment later is another bird.
constexpr double kPickAgain = 0.5;
// Walking to a fallen bird: stop this far from it (flat metres), wait this long for the pick-up
// button, then step back for a moment.
constexpr float kStopShort = 1.6f;
constexpr double kWaitForButton = 2.0;
constexpr double kBackOff = 1.0;
// A marker this far below the hunter's feet is a body that went through the ground.
constexpr float kLostBelow = 15;
// Headway is checked this often; nearer than kHeldUpFrom the hunter only creeps, so little
// headway is no sign of an obstacle. A sidestep lasts kSidestep.
constexpr double kWalkCheck = 2.0;
constexpr float kHeldUpFrom = 4;
constexpr double kSidestep = 1.2;
constexpr float kSprintFrom = 12;
// Degrees off the middle of the view that still count as in view.
constexpr float kInView = 30;

float Round(float value, float step) { return std::round(value / step) * step; }

float Flat(engine::Vector3 v) { return std::hypot(v.x, v.z); }

bool IsProtected(engine::GameObject* object) {
  for (engine::Transform* at = object ? &object->transform() : nullptr; at; at = at->parent()) {
    if (at->gameObject().CompareTag("Wildlife")) return true;
  }
  return false;
}

}  // namespace

void HuntPlayer::Reset() {
  tracked_ = {};
  scope_changed_at_ = -1e9;
  walk_best_ = 1e9f;
  walk_checked_at_ = -1e9;
  sidestep_until_ = -1e9;
  last_turn_ = {};
  picked_at_ = -1e9;
  alive_ = -1;
  close_since_.reset();
  backing_until_ = -1e9;
  holding_since_.reset();
}

void HuntPlayer::CountKills(int alive) {
  if (alive_ > alive) kills_ += alive_ - alive;
  alive_ = alive;
}

bool HuntPlayer::Play(const FieldSight& sight, const HunterView& hunter, Hands& hands, DecisionTrace& trace) {
  auto targets = StandingTargets(sight);
  const std::string& species = sight.species;
  TaskBirds birds = SeeBirds(sight);
  CountKills(static_cast<int>(targets.size() + birds.flying.size()));
  if (!targets.empty()) {
    hands.HoldButton(kSprint, false);
    bool in_view = false;
    const Quarry& target = Choose(hunter, targets, in_view);
    return Shoot(sight, hunter, target, "practice",
                 in_view ? "nearest target in view" : "nearest target, turning to it", hands, trace);
  }
  if (!birds.flying.empty()) {
    hands.HoldButton(kSprint, false);
    bool in_view = false;
    const Quarry& bird = Choose(hunter, birds.flying, in_view);
    std::string reason = species.empty() ? "bird in the sky" : fmt::format("bird of the task species ({})", species);
    if (!in_view) reason += ", turning to it";
    return Shoot(sight, hunter, bird, "hunt", reason, hands, trace);
  }
  // A body that went through the ground shows its marker far below: out of anyone's reach.
  auto lost = std::remove_if(birds.fallen.begin(), birds.fallen.end(),
                             [&](const Quarry& bird) { return bird.position.y < hunter.feet.y - kLostBelow; });
  bool any_lost = lost != birds.fallen.end();
  birds.fallen.erase(lost, birds.fallen.end());
  if (!birds.fallen.empty()) {
    auto nearest = std::min_element(birds.fallen.begin(), birds.fallen.end(), [&](const Quarry& a, const Quarry& b) {
      return Flat(a.position - hunter.feet) < Flat(b.position - hunter.feet);
    });
    Retrieve(hunter, *nearest, hands, trace);
    return true;
  }
  hands.HoldAxis(kLookPad, {});
  hands.HoldAxis(kMoveStick, {});
  hands.HoldButton(kSprint, false);
  SetScope(hunter, false, hands);
  trace.Note(
      {"hunt", "", any_lost ? "a fallen bird went through the ground: out of reach" : "nothing to shoot or pick up"});
  return false;
}

const Quarry& HuntPlayer::Choose(const HunterView& hunter, const std::vector<Quarry>& quarries, bool& in_view) {
  engine::Vector3 eye = hunter.camera->position();
  engine::Vector3 forward = hunter.camera->forward();
  auto off_view = [&](const Quarry& q) { return DegreesBetween(forward, q.position - eye); };
  // Stay on the one being aimed at while it is there.
  auto kept = std::find_if(quarries.begin(), quarries.end(),
                           [&](const Quarry& q) { return tracked_.object && q.object == tracked_.object; });
  const Quarry& chosen =
      kept != quarries.end()
          ? *kept
          : *std::min_element(quarries.begin(), quarries.end(),
                              [&](const Quarry& a, const Quarry& b) { return off_view(a) < off_view(b); });
  in_view = off_view(chosen) <= kInView;
  return chosen;
}

void HuntPlayer::Follow(const Quarry& quarry) {
  double now = engine::Time::timeAsDouble();
  if (!tracked_.object || tracked_.object != quarry.object) {
    tracked_ = {quarry.object, quarry.name, quarry.position, {}, now};
    return;
  }
  double dt = now - tracked_.seen_at;
  if (dt <= 0) return;
  engine::Vector3 seen = (quarry.position - tracked_.last_position) * static_cast<float>(1 / dt);
  tracked_.velocity = tracked_.velocity * 0.5f + seen * 0.5f;
  tracked_.last_position = quarry.position;
  tracked_.seen_at = now;
}

engine::Vector2 HuntPlayer::TurnToward(const HunterView& hunter, engine::Vector3 direction, Hands& hands) {
  if (!(hunter.degrees_per_look_unit_x > 0) || !(hunter.degrees_per_look_unit_y > 0)) return {};
  ViewAngles error = AngleBetween(AnglesOf(hunter.camera->forward()), AnglesOf(direction));
  // What was asked last frame may not show on the camera yet.
  error.yaw -= last_turn_.yaw;
  error.pitch -= last_turn_.pitch;
  float yaw = std::clamp(error.yaw * kTurnShare, -kMostTurn, kMostTurn);
  float pitch = std::clamp(error.pitch * kTurnShare, -kMostTurn, kMostTurn);
  last_turn_ = {yaw, pitch};
  engine::Vector2 look{yaw / hunter.degrees_per_look_unit_x, pitch / hunter.degrees_per_look_unit_y};
  hands.HoldAxis(kLookPad, look);
  return look;
}

void HuntPlayer::SetScope(const HunterView& hunter, bool raised, Hands& hands) {
  bool up = hunter.rifle && hunter.rifle->Zooming;
  double now = engine::Time::realtimeAsDouble();
  if (!hunter.rifle || up == raised || now - scope_changed_at_ < kScopeSettle) return;
  hands.PressButton(kScope);
  scope_changed_at_ = now;
}

bool HuntPlayer::Shoot(const FieldSight& sight, const HunterView& hunter, const Quarry& quarry, const std::string& goal,
                       const std::string& why, Hands& hands, DecisionTrace& trace) {
  Follow(quarry);
  engine::Vector3 eye = hunter.camera->position();
  float distance = engine::Vector3::Distance(eye, quarry.position);
  SetScope(hunter, distance > kScopeRange, hands);
  engine::Vector3 aim = LeadPoint(eye, quarry.position, tracked_.velocity, kRoundSpeed, kShotDelay);
  engine::Vector3 line = aim - eye;
  engine::Vector2 look = TurnToward(hunter, line, hands);
  Decision decision{goal,
                    quarry.name,
                    why,
                    {{"look", {Round(look.x, 0.01f), Round(look.y, 0.01f)}}, {"distance", Round(distance, 1)}}};

  engine::Vector3 forward = hunter.camera->forward();
  bool animal_in_line = IsProtected(FirstInLine(eye, forward, distance + 2));
  for (engine::Vector3 animal : ProtectedAnimals(sight)) {
    engine::Vector3 body = animal + engine::Vector3{0, kAnimalHeight, 0};
    if (engine::Vector3::Distance(eye, body) < distance + kAnimalClearance &&
        MissDistance(eye, line, body) < kAnimalClearance) {
      animal_in_line = true;
    }
  }
  double now = engine::Time::realtimeAsDouble();
  if (animal_in_line) {
    // Held for a moment, then a few steps to the side for a clear line.
    if (!holding_since_) holding_since_ = now;
    bool stepping = now - *holding_since_ > kHoldBeforeStepping;
    hands.HoldAxis(kMoveStick, {stepping ? 1.0f : 0.0f, 0});
    decision.why = stepping ? "protected animal in line of fire: stepping aside for a clear shot"
                            : "protected animal in line of fire: holding";
    trace.Note(decision);
    return true;
  }
  holding_since_.reset();
  hands.HoldAxis(kMoveStick, {});
  trace.Note(decision);

  Gun* rifle = hunter.rifle;
  bool ready = rifle && rifle->gunState == Gun::kReady && rifle->AmmoIn > 0 &&
               engine::Time::time() > rifle->timefire + rifle->FireRate;
  bool settled = now - scope_changed_at_ >= kScopeSettle;
  float miss = MissDistance(eye, forward, aim);
  float tolerance = goal == "practice" ? kTargetTolerance : kBirdTolerance;
  if (ready && settled && miss < tolerance) {
    hands.PressButton(kFire);
    ++shots_;
    trace.Act({goal,
               quarry.name,
               fmt::format("crosshair on, {:.0f} m away", distance),
               {{"press", kFire},
                {"miss", Round(miss, 0.01f)},
                {"lead", Round((aim - quarry.position).Magnitude(), 0.01f)}}});
  }
  return true;
}

void HuntPlayer::Retrieve(const HunterView& hunter, const Quarry& bird, Hands& hands, DecisionTrace& trace) {
  tracked_ = {};
  SetScope(hunter, false, hands);
  engine::Vector3 eye = hunter.camera->position();
  float flat = Flat(bird.position - hunter.feet);
  engine::Vector3 line = bird.position - eye;
  engine::Vector2 look = TurnToward(hunter, line, hands);
  float yaw_error = std::abs(AngleBetween(AnglesOf(hunter.camera->forward()), AnglesOf(line)).yaw);
  std::string why = fmt::format("fallen bird {:.0f} m away", std::max(5.0f, Round(flat, 5)));

  double now = engine::Time::realtimeAsDouble();
  if (hunter.bird_in_reach) {
    hands.HoldAxis(kMoveStick, {});
    hands.HoldButton(kSprint, false);
    if (now - picked_at_ < kPickAgain) return;
    hands.PressButton(kPick);
    picked_at_ = now;
    ++pickups_;
    trace.Act({"retrieve", bird.name, "fallen bird in reach: picking up", {{"press", kPick}}});
    return;
  }
  if (retrieving_ != bird.object) {
    retrieving_ = bird.object;
    walk_best_ = 1e9f;
    walk_checked_at_ = now;
  }
  if (now - walk_checked_at_ >= kWalkCheck) {
    // Held up by a rock or a tree: step aside for a moment, the other way each time.
    if (walk_best_ - flat < 0.5f && walk_best_ < 1e8f && flat > kHeldUpFrom) {
      sidestep_until_ = now + kSidestep;
      sidestep_ = -sidestep_;
    }
    walk_best_ = flat;
    walk_checked_at_ = now;
  }
  engine::Vector2 stick;
  // Stop short: walking onto the body shoves it about. Where the pick-up button stays dark, step
  // back and come again, as the button lights when the hunter comes into reach.
  if (flat > kStopShort) {
    close_since_.reset();
  } else if (!close_since_) {
    close_since_ = now;
  } else if (now - *close_since_ > kWaitForButton) {
    backing_until_ = now + kBackOff;
    close_since_.reset();
  }
  bool backing = now < backing_until_;
  if (backing) {
    stick.y = -0.6f;
  } else if (yaw_error < 35 && flat > kStopShort) {
    stick.y = flat > 3 ? 1.0f : 0.4f;
  }
  bool sidestepping = !backing && now < sidestep_until_;
  if (sidestepping) stick.x = sidestep_;
  hands.HoldAxis(kMoveStick, stick);
  hands.HoldButton(kSprint, flat > kSprintFrom && yaw_error < 20 && !sidestepping && !backing);
  if (backing) why = "the pick-up button stays dark: stepping back to come again";
  if (sidestepping) why = "held up on the way: stepping aside";
  trace.Note({"retrieve",
              bird.name,
              why,
              {{"move", {stick.x, stick.y}},
               {"look", {Round(look.x, 0.01f), Round(look.y, 0.01f)}},
               {"distance", Round(flat, 0.1f)}}});
}

}  // namespace hunt::app::autoplay
