/*
 * Keeps each object's sibling_slot_ equal to its index in items_, holes included, which lets Take
 * find an entry without searching. Anything that shifts entries must therefore renumber them.
 */
#include "engine/core/sibling_list.h"

#include <algorithm>
#include <utility>

#include "engine/core/check.h"
#include "engine/core/game_object.h"

namespace engine {

SiblingList::SiblingList() = default;

SiblingList::~SiblingList() = default;

void SiblingList::Add(std::unique_ptr<GameObject> object) {
  object->sibling_slot_ = items_.size();
  items_.push_back(std::move(object));
}

std::unique_ptr<GameObject> SiblingList::Take(GameObject& object) {
  size_t slot = object.sibling_slot_;
  // The pointer comparison rejects an object whose slot number belongs to another list.
  bool listed = slot < items_.size() && items_[slot].get() == &object;
  HUNT_ASSERT(listed);
  if (!listed) return nullptr;
  ++holes_;
  return std::move(items_[slot]);
}

void SiblingList::Move(size_t from, size_t to) {
  CloseHoles();
  HUNT_ASSERT(from < items_.size() && to < items_.size());
  auto first = items_.begin();
  if (from < to) {
    // Moving 1 to 3 in A B C D gives A C D B; only slots 1 to 3 need renumbering.
    std::rotate(first + from, first + from + 1, first + to + 1);
  } else if (to < from) {
    std::rotate(first + to, first + from, first + from + 1);
  }
  for (size_t i = std::min(from, to); i <= std::max(from, to); ++i) items_[i]->sibling_slot_ = i;
}

void SiblingList::CloseHolesNow() const {
  std::erase_if(items_, [](const std::unique_ptr<GameObject>& object) { return !object; });
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->sibling_slot_ = i;
  holes_ = 0;
}

}  // namespace engine
