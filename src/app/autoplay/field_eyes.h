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

// The first-person rig in play, or nullopt (a menu, a level not started).
std::optional<HunterView> SeeHunter();

struct Quarry {
  engine::Ref<engine::GameObject> object;
  std::string name;
  engine::Vector3 position;
};

// Practice targets still standing (under the active "Level1Targets").
std::vector<Quarry> StandingTargets();

// The species the objective line asks for ("Crows" from "Kill & Retrieve 5 Crows."), empty when
// it names none.
std::string TaskSpecies();

struct TaskBirds {
  std::vector<Quarry> flying;  // alive
  std::vector<Quarry> fallen;  // shot, marked on screen, not yet picked up (position on the ground)
};

// The birds of the active flocks of that species (of any flock when `species` is empty).
TaskBirds SeeBirds(const std::string& species);

// Where the protected animals stand.
std::vector<engine::Vector3> ProtectedAnimals();

// The object a shot along `direction` from `from` would meet first within `range`, or null.
engine::GameObject* FirstInLine(engine::Vector3 from, engine::Vector3 direction, float range);

}  // namespace hunt::app::autoplay
