#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "packages/tween/detail/playable.h"

namespace tween::detail {

// A timeline of tweens, pauses and callbacks, played as one. Items keep the order they were
// added in; a frame that crosses several of them settles each in that order.
class SequenceCore final : public Playable {
 public:
  // At the end of the timeline.
  void Append(std::shared_ptr<Playable> item);
  // Beside the last item appended (or joined): both start together.
  void Join(std::shared_ptr<Playable> item);
  void AppendInterval(double seconds);
  void AppendCallback(std::function<void()> callback);

  double Duration() const override;
  bool TargetsAlive() const override;

 protected:
  void Apply(double local) override;
  // Steps not played by now never will be.
  void Release() override;

 private:
  struct Item {
    double at = 0;
    std::shared_ptr<Playable> playable;  // or a callback
    std::function<void()> callback;
    bool fired = false;
  };
  void Place(std::shared_ptr<Playable> item, double at);

  std::vector<Item> items_;
  double end_ = 0;         // where the next Append goes
  double last_start_ = 0;  // where a Join goes
};

}  // namespace tween::detail
