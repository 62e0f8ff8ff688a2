#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// A list of argument-less calls bound by the scene's content (a designer's event list), such as
// "when this objective completes, open that gate". Calls whose target was destroyed are skipped.
class SceneEvent {
 public:
  // `label` names the call for probes ("Gate.Open").
  void AddListener(const Object* target, std::string label, std::function<void()> call);
  void AddListener(std::function<void()> call);
  void RemoveAllListeners() { calls_.clear(); }
  size_t Count() const { return calls_.size(); }
  void Invoke() const;
  std::vector<std::string> Labels() const;

 private:
  struct Call {
    std::string label;
    std::shared_ptr<const detail::Life> life;
    std::function<void()> call;
  };
  std::vector<Call> calls_;
};

}  // namespace engine
