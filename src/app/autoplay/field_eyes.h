#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace weapon_kit {
class FPSController;
}

namespace hunt {
class Gun;
}

namespace hunt::app::autoplay {

// The hunter's look touchpad, which the eyes read and the hands drag.
inline constexpr const char* kLookPad = "Look Touchpad";

// What the hunter's eyes see of the level: the rig being played, the practice targets, the birds
// of the task the objective line names, the protected animals. Reads only; changes nothing.

struct HunterView {
  weapon_kit::FPSController* look = nullptr;  // the first-person view being turned
  engine::Transform* camera = nullptr;        // where the eyes are
  hunt::Gun* rifle = nullptr;                 // the rifle in hand
  engine::Vector3 feet;                       // the hunter's position
  float degrees_per_look_unit_x = 0;          // how far a unit of the look pad turns the view now
  float degrees_per_look_unit_y = 0;
  bool bird_in_reach = false;  // the pick-up button lit: a fallen bird touches the hunter
};

// What the hunter has noticed in the level: looked over a few times a second, as a person glances
// around; where each thing is now is read every frame from it.
struct FieldSight {
  engine::Ref<weapon_kit::FPSController> hunter;
  engine::Ref<engine::GameObject> targets;  // the practice targets' parent
  std::string species;                      // the task's, from the objective line ("Crows"); empty: none named
  std::vector<engine::Ref<engine::GameObject>> birds;    // of the flocks of that species (of any flock without one)
  std::vector<engine::Ref<engine::GameObject>> animals;  // the protected ones
};

FieldSight LookAround();

// The first-person rig in play with its controls on screen, or nullopt (a menu, a panel over the level).
std::optional<HunterView> SeeHunter(const FieldSight& sight);

struct Quarry {
  engine::Ref<engine::GameObject> object;
  std::string name;
  engine::Vector3 position;
};

// Practice targets still standing.
std::vector<Quarry> StandingTargets(const FieldSight& sight);

struct TaskBirds {
  std::vector<Quarry> flying;  // alive
  std::vector<Quarry> fallen;  // shot, marked on screen, not yet picked up (position of the body)
};

TaskBirds SeeBirds(const FieldSight& sight);

// Where the protected animals stand.
std::vector<engine::Vector3> ProtectedAnimals(const FieldSight& sight);

// The object a shot along `direction` from `from` would meet first within `range`, or null.
engine::GameObject* FirstInLine(engine::Vector3 from, engine::Vector3 direction, float range);

}  // namespace hunt::app::autoplay
