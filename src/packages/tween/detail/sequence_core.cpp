#include "packages/tween/detail/sequence_core.h"

#include <algorithm>
#include <utility>

namespace tween::detail {

void SequenceCore::Append(std::shared_ptr<Playable> item) { Place(std::move(item), end_); }

void SequenceCore::Join(std::shared_ptr<Playable> item) { Place(std::move(item), last_start_); }

void SequenceCore::Place(std::shared_ptr<Playable> item, double at) {
  item->nested = true;
  last_start_ = at;
  end_ = std::max(end_, at + item->TotalDuration());
  items_.push_back({at, std::move(item), nullptr, false});
}

void SequenceCore::AppendInterval(double seconds) {
  last_start_ = end_;
  end_ += std::max(0.0, seconds);
}

void SequenceCore::AppendCallback(std::function<void()> callback) {
  items_.push_back({end_, nullptr, std::move(callback), false});
}

double SequenceCore::Duration() const {
  // A nested tween given a longer delay after it was placed still plays out in full.
  double duration = end_;
  for (auto& item : items_) {
    if (item.playable) duration = std::max(duration, item.at + item.playable->TotalDuration());
  }
  return duration;
}

bool SequenceCore::TargetsAlive() const {
  // A sequence is about its targets: one that is gone ends the whole of it, so no later step
  // or callback acts on a half-played animation.
  if (!LinkAlive()) return false;
  return std::all_of(items_.begin(), items_.end(), [](const Item& item) {
    return !item.playable || !item.playable->active() || item.playable->TargetsAlive();
  });
}

void SequenceCore::Release() {
  auto items = std::move(items_);
  items_.clear();
  for (auto& item : items) {
    if (item.playable) item.playable->Stop();
  }
}

void SequenceCore::Apply(double local) {
  // Index loop: a callback may append to this sequence.
  for (size_t i = 0; i < items_.size() && active(); ++i) {
    if (!Reached(local, items_[i].at)) continue;
    if (auto playable = items_[i].playable) {
      playable->Seek(local - items_[i].at);
      if (playable->lostTarget()) {
        LoseTarget();
        return;
      }
    } else if (!items_[i].fired) {
      items_[i].fired = true;
      auto callback = items_[i].callback;
      if (callback) RunGuarded("sequence callback", callback);
    }
  }
}

}  // namespace tween::detail
