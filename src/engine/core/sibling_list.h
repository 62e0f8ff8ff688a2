#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

// The ordered objects one parent (or the world, for roots) owns. Taking one out is O(1): it leaves
// a hole, closed up in one pass, keeping the order, the next time the list is read by index or at
// the end of the frame. So destroying every child of a wide parent, or every root, is linear.
class SiblingList {
 public:
  SiblingList();
  ~SiblingList();
  SiblingList(const SiblingList&) = delete;
  SiblingList& operator=(const SiblingList&) = delete;

  // The objects in order, holes closed first.
  const std::vector<std::unique_ptr<GameObject>>& items() const {
    CloseHoles();
    return items_;
  }
  // With holes (null entries), for loops that skip them and must not move what they walk.
  const std::vector<std::unique_ptr<GameObject>>& itemsWithHoles() const { return items_; }
  bool empty() const { return items_.size() == holes_; }
  bool hasHoles() const { return holes_ > 0; }

  void Add(std::unique_ptr<GameObject> object);
  // Takes `object` out, leaving a hole; null when it is not in this list.
  std::unique_ptr<GameObject> Take(GameObject& object);
  // Moves the object at `from` to `to` (indices of the closed-up list), shifting those between.
  void Move(size_t from, size_t to);
  void CloseHoles() const {
    if (holes_ > 0) CloseHolesNow();
  }

 private:
  void CloseHolesNow() const;

  mutable std::vector<std::unique_ptr<GameObject>> items_;
  mutable size_t holes_ = 0;
};

}  // namespace engine
