/*
 * Holds unsent events in a deque and mirrors the whole deque to one JSON file after a push or a
 * pop. Load belongs before the first Push: it appends to what the deque already holds, and an
 * earlier Push would have overwritten the file it is meant to read. A file that exists but cannot
 * be read turns writing off, and the queue then works from memory alone.
 */
#include "packages/analytics_sdk/event_queue.h"

#include <fmt/format.h>

#include "engine/core/bounded_json.h"
#include "engine/core/debug.h"
#include "engine/core/files.h"
#include "packages/analytics_sdk/analytics_events.h"

namespace packages::analytics {
namespace {

// A full queue of the longest events stays well below this.
constexpr size_t kMaxFileBytes = 1 << 20;

}  // namespace

EventQueue::EventQueue(std::string path, size_t capacity) : path_(std::move(path)), capacity_(capacity) {}

void EventQueue::Load() {
  auto file = engine::files::ReadBounded(path_, kMaxFileBytes);
  if (file.status == engine::files::ReadStatus::Missing) return;
  if (!file) {
    // Left as it is: this run keeps its events in memory only.
    writable_ = false;
    engine::Debug::LogWarning(fmt::format(
        "GameAnalytics: the offline queue {} was not read ({}); keeping events in memory", path_, file.error));
    return;
  }
  std::string error;
  auto json = engine::json::ParseBounded(file.bytes, error, 8);
  const nlohmann::ordered_json* list = nullptr;
  if (json && json->is_object()) {
    auto member = json->find("Events");
    if (member != json->end() && member->is_array()) list = &*member;
  }
  // Reached when the text does not parse, when the root is not an object and when it has no
  // "Events" array. Writing stays on, so the next Save puts a new file at the same path.
  if (!list) {
    auto aside = engine::files::MoveAside(path_);
    engine::Debug::LogWarning(fmt::format("GameAnalytics: the offline queue {} is not a queue; moved it to {}", path_,
                                          aside.value_or("nowhere")));
    return;
  }
  size_t skipped = 0;
  for (const auto& event : *list) {
    if (!IsWellFormedEvent(event)) {
      ++skipped;
      continue;
    }
    events_.push_back(event);
    // Trimming while reading keeps the newest events: with a capacity of 200 and 205 good events
    // in the file, the first 5 go. The file keeps its old content until the next Push or PopFront
    // saves.
    if (events_.size() > capacity_) events_.pop_front();
  }
  if (skipped > 0) engine::Debug::LogWarning(fmt::format("GameAnalytics: skipped {} malformed queued events", skipped));
}

void EventQueue::Push(nlohmann::ordered_json event) {
  if (events_.size() >= capacity_) {
    if (!dropping_) {
      engine::Debug::LogWarning(fmt::format(
          "GameAnalytics: the offline queue is full ({} events); dropping the oldest until the collector takes them",
          capacity_));
      dropping_ = true;
    }
    events_.pop_front();
  }
  events_.push_back(std::move(event));
  Save();
}

void EventQueue::PopFront() {
  if (events_.empty()) return;
  events_.pop_front();
  if (events_.size() < capacity_) dropping_ = false;
  Save();
}

// Writes the full list each time, so the cost grows with the queue and not with the change. After
// a failed write the events are still in memory, and the next change tries again with all of them.
void EventQueue::Save() {
  if (!writable_) return;
  auto list = nlohmann::ordered_json::array();
  for (const auto& event : events_) list.push_back(event);
  auto text = nlohmann::ordered_json{{"Events", std::move(list)}}.dump();
  auto error = engine::files::WriteAtomic(path_, text);
  // One line for a folder that keeps failing, another once it works again.
  if (error && !write_failing_) {
    engine::Debug::LogWarning(
        fmt::format("GameAnalytics: the offline queue was not written to {}: {}", path_, error.message()));
  } else if (!error && write_failing_) {
    engine::Debug::Log(fmt::format("GameAnalytics: the offline queue is written to {} again", path_));
  }
  write_failing_ = static_cast<bool>(error);
}

}  // namespace packages::analytics
