/*
 * Holds answers until a later frame. Each is stamped with the frame it was posted in, and an
 * input-phase hook runs those stamped with an earlier frame, so posting before the hook has run
 * does not get an answer in the same frame. The hook is added with the first post and stays until
 * the reset.
 */
#include "packages/native_services/main_thread_queue.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/instance_registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace native_services::detail {
namespace {

struct Posted {
  int64_t frame;
  std::function<void()> answer;
};

struct Queue {
  std::vector<Posted> posted;
  int hook = 0;

  void RunDue() {
    int64_t now = engine::Time::frameCount();
    // Answers may post more; those wait for a later frame.
    std::vector<Posted> due;
    std::erase_if(posted, [&](Posted& p) {
      // Posted in frame 7, an answer is kept through frame 7 and runs in frame 8.
      if (p.frame >= now) return false;
      due.push_back(std::move(p));
      return true;
    });
    for (auto& p : due) engine::World::Guarded(nullptr, "a native-services answer", p.answer);
  }

  void Clear() {
    posted.clear();
    if (hook != 0) engine::World::Get().RemoveHook(hook);
    hook = 0;
  }
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

const engine::ResetHook kClearOnReset{"native_services answers", [] { TheQueue().Clear(); }};

}  // namespace

void PostAnswer(std::function<void()> answer) {
  auto& queue = TheQueue();
  if (queue.hook == 0) {
    queue.hook = engine::World::Get().AddHook(engine::World::Phase::Input, [] { TheQueue().RunDue(); });
  }
  queue.posted.push_back({engine::Time::frameCount(), std::move(answer)});
}

int PendingAnswerCount() { return static_cast<int>(TheQueue().posted.size()); }

}  // namespace native_services::detail
