#include "engine/core/instance_registry.h"

#include <algorithm>

namespace engine {
namespace {

struct Entry {
  int handle;
  std::string name;
  std::function<void()> reset;
};

struct Registry {
  std::vector<Entry> entries;
  int next_handle = 1;
};

// Function-local, so slots constructed during static initialisation in any file find it built.
Registry& Get() {
  static Registry registry;
  return registry;
}

}  // namespace

int RegisterReset(std::string_view name, std::function<void()> reset) {
  auto& registry = Get();
  int handle = registry.next_handle++;
  registry.entries.push_back({handle, std::string(name), std::move(reset)});
  return handle;
}

void UnregisterReset(int handle) {
  std::erase_if(Get().entries, [handle](const Entry& entry) { return entry.handle == handle; });
}

void ResetRegisteredInstances() {
  // By handle, so a reset that registers or unregisters state does not disturb the walk.
  std::vector<int> handles;
  for (auto& entry : Get().entries) handles.push_back(entry.handle);
  for (int handle : handles) {
    auto& entries = Get().entries;
    auto it = std::find_if(entries.begin(), entries.end(), [handle](const Entry& e) { return e.handle == handle; });
    if (it == entries.end()) continue;
    auto reset = it->reset;  // the entry may move while it runs
    reset();
  }
}

std::vector<std::string> RegisteredResetNames() {
  std::vector<std::string> names;
  for (auto& entry : Get().entries) names.push_back(entry.name);
  return names;
}

}  // namespace engine
