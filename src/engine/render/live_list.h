#pragma once

#include <vector>

namespace engine::render_detail {

// A list of the components enabled on active objects, each member holding its slot in it, so
// joining and leaving take constant time. Leaving moves the last member into the hole, so the
// order changes only as members come and go. `slot_of(member)` gives the member's slot, -1 while
// it is out.
template <class T, class SlotOf>
void JoinLiveList(std::vector<T*>& live, T* member, SlotOf slot_of) {
  int& slot = slot_of(member);
  if (slot >= 0) return;
  slot = static_cast<int>(live.size());
  live.push_back(member);
}

template <class T, class SlotOf>
void LeaveLiveList(std::vector<T*>& live, T* member, SlotOf slot_of) {
  int& slot = slot_of(member);
  if (slot < 0) return;
  T* last = live.back();
  live[static_cast<size_t>(slot)] = last;
  slot_of(last) = slot;
  live.pop_back();
  slot = -1;
}

}  // namespace engine::render_detail
