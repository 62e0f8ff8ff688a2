#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Component;
}  // namespace engine

namespace engine::detail {

// Named calls on game time (Invoke, InvokeRepeating), run in the frame's invoke pass. Separate from
// routines: stopping routines does not cancel them; the owner's destruction does.
class InvokeQueue {
 public:
  // First runs `delay` seconds of game time from now; then every `rate` seconds, or once for a
  // rate that is not positive.
  void Add(Component* owner, std::string name, std::function<void()> call, double delay, double rate);
  // Every invoke of the owner, or those of that name.
  enum class Which { Named, All };
  void Cancel(const Component* owner, std::string_view name, Which which);
  // Any pending invoke of the owner (of that name, unless the name is empty).
  bool IsInvoking(const Component* owner, std::string_view name) const;
  // Runs every invoke that is due.
  void RunPass();
  void Clear();

 private:
  struct Entry {
    const Component* owner = nullptr;
    std::shared_ptr<const Life> owner_life;
    std::string name;
    std::function<void()> call;
    double due = 0;
    double rate = -1;  // not positive: once
    bool cancelled = false;
  };
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace engine::detail
