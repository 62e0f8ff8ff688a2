#include "engine/core/invokes.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine::detail {

void InvokeQueue::Add(Component* owner, std::string name, std::function<void()> call, double delay, double rate) {
  owner->has_invokes_ = true;
  auto entry = std::make_unique<Entry>();
  entry->owner = owner;
  entry->owner_life = owner->LifeToken();
  entry->name = std::move(name);
  entry->call = std::move(call);
  entry->due = Time::timeAsDouble() + std::max(0.0, delay);
  entry->rate = rate;
  entries_.push_back(std::move(entry));
}

void InvokeQueue::Cancel(const Component* owner, std::string_view name, Which which) {
  for (auto& entry : entries_) {
    if (entry->owner == owner && (which == Which::All || entry->name == name)) entry->cancelled = true;
  }
}

bool InvokeQueue::IsInvoking(const Component* owner, std::string_view name) const {
  for (auto& entry : entries_) {
    if (entry->owner == owner && !entry->cancelled && entry->owner_life->alive &&
        (name.empty() || entry->name == name)) {
      return true;
    }
  }
  return false;
}

void InvokeQueue::RunPass() {
  // Index loop to the count at the start: an invoke added by a call first runs in a later pass.
  size_t count = entries_.size();
  double now = Time::timeAsDouble();
  for (size_t i = 0; i < count; ++i) {
    auto* entry = entries_[i].get();
    if (entry->cancelled || !entry->owner_life->alive || entry->due > now) continue;
    if (entry->rate > 0) {
      entry->due += entry->rate;
    } else {
      entry->cancelled = true;
    }
    auto call = entry->call;  // the entry may be cancelled and erased by the call
    World::Guarded(entry->owner, entry->name.c_str(), call);
  }
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->cancelled || !e->owner_life->alive; });
}

void InvokeQueue::Clear() {
  // Taken out first: a call's captures may add invokes as they go.
  auto entries = std::move(entries_);
  entries_.clear();
}

}  // namespace engine::detail
