/*
 * Builds the bot's picture of the level in two stages. LookAround does the wide searches by type,
 * name and tag and keeps references in a FieldSight; the other readers take that sight and look up
 * current positions and states from it. Objects can vanish or be switched off between the two, so
 * those readers test each reference for null and for being active before using it. FirstInLine
 * stands apart and asks the physics scene directly.
 */
#include "app/autoplay/field_eyes.h"

#include <array>

#include "app/autoplay/screen_eyes.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "hunting/animals/animals.h"
#include "hunting/damage/damage_manager.h"
#include "hunting/gun/gun.h"
#include "hunting/pickups/the_player.h"
#include "packages/bird_flock/flock.h"
#include "packages/nav_indicator/nav_indicator.h"
#include "packages/touch_controls/touch_controls.h"
#include "packages/weapon_kit/fps_controller.h"

namespace hunt::app::autoplay {
namespace {

constexpr std::array<const char*, 5> kSpecies = {"Crows", "Pigeons", "Seagulls", "Sparrows", "Vultures"};
constexpr const char* kObjectiveText = "ObjectiveText";
constexpr const char* kPickButton = "Pick";

bool Alive(const engine::GameObject& object) {
  auto* damage = object.GetComponent<DamageManager>();
  return damage && !damage->isDead;
}

}  // namespace

FieldSight LookAround() {
  FieldSight sight;
  sight.hunter = engine::FindObjectOfType<weapon_kit::FPSController>();
  sight.targets = engine::GameObject::Find("Level1Targets");
  std::string objective = ShownText(kObjectiveText);
  for (const char* species : kSpecies) {
    // There is no break, so if the objective names several species the last match in kSpecies
    // order wins.
    if (objective.find(species) != std::string::npos) sight.species = species;
  }
  for (auto* flock : engine::FindObjectsOfType<bird_flock::Flock>()) {
    engine::GameObject& root = flock->gameObject();
    // The flock root's tag is compared with the plural species name itself, so the entries of
    // kSpecies double as tags; with no species named, every flock is taken.
    if (!sight.species.empty() && !root.CompareTag(sight.species)) continue;
    // Birds are found through their damage component, dead or alive, because SeeBirds sorts them
    // into flying and fallen later.
    for (auto* damage : root.GetComponentsInChildren<DamageManager>()) sight.birds.emplace_back(&damage->gameObject());
  }
  for (auto* animal : engine::FindObjectsOfType<Animals>()) {
    if (animal->gameObject().CompareTag("Wildlife")) sight.animals.emplace_back(&animal->gameObject());
  }
  return sight;
}

std::optional<HunterView> SeeHunter(const FieldSight& sight) {
  weapon_kit::FPSController* look = sight.hunter.Get();
  if (!look || !look->isActiveAndEnabled() || !look->CameraTransform) return std::nullopt;
  // The look pad is needed for its sensitivity below, and failing to find it also means the hunter
  // cannot be turned now, so no view is returned.
  auto* pad = touch_controls::TouchControls::Find(kLookPad);
  if (!pad) return std::nullopt;
  HunterView view;
  view.look = look;
  view.camera = look->CameraTransform.Get();
  view.rifle = look->gameObject().GetComponentInChildren<Gun>();
  view.feet = look->transform().position();
  // The product is degrees turned per unit of pad input, and callers divide by it: with factors 2,
  // 0.5 and 3 a unit turns 3 degrees, so a 6 degree turn takes 2 units.
  view.degrees_per_look_unit_x = look->sensitivityX * look->sensitivityXMult * pad->sensitivity();
  view.degrees_per_look_unit_y = look->sensitivityY * look->sensitivityYMult * pad->sensitivity();
  auto* picker = look->GetComponent<ThePlayer>();
  view.bird_in_reach = picker && picker->ColliderInRange && touch_controls::TouchControls::Find(kPickButton);
  return view;
}

std::vector<Quarry> StandingTargets(const FieldSight& sight) {
  std::vector<Quarry> standing;
  engine::GameObject* targets = sight.targets.Get();
  if (!targets || !targets->activeInHierarchy()) return standing;
  for (int i = 0; i < targets->transform().childCount(); ++i) {
    engine::GameObject& target = targets->transform().GetChild(i)->gameObject();
    // An object without a DamageManager counts as not alive, so a child that is mere scenery is
    // left out.
    if (target.activeInHierarchy() && Alive(target)) {
      standing.push_back({&target, target.name, target.transform().position()});
    }
  }
  return standing;
}

TaskBirds SeeBirds(const FieldSight& sight) {
  TaskBirds birds;
  for (const auto& seen : sight.birds) {
    engine::GameObject* bird = seen.Get();
    // Picked up birds are gone from the field.
    if (!bird || !bird->activeInHierarchy()) continue;
    auto* damage = bird->GetComponent<DamageManager>();
    if (!damage) continue;
    if (!damage->isDead) {
      birds.flying.push_back({bird, bird->Path(), bird->transform().position()});
      continue;
    }
    // The fallen body carries the marker the screen shows.
    auto* marker = bird->GetComponentInChildren<nav_indicator::NavIndicator>();
    // The marker's own position is reported rather than the bird object's, as the two can differ;
    // a dead bird whose indicator is off is in neither list.
    if (marker && marker->indicatorOn()) birds.fallen.push_back({bird, bird->Path(), marker->transform().position()});
  }
  return birds;
}

std::vector<engine::Vector3> ProtectedAnimals(const FieldSight& sight) {
  std::vector<engine::Vector3> animals;
  for (const auto& seen : sight.animals) {
    if (engine::GameObject* animal = seen.Get(); animal && animal->activeInHierarchy()) {
      animals.push_back(animal->transform().position());
    }
  }
  return animals;
}

engine::GameObject* FirstInLine(engine::Vector3 from, engine::Vector3 direction, float range) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(from, direction, &hit, range)) return nullptr;
  return &hit.gameObject();
}

}  // namespace hunt::app::autoplay
