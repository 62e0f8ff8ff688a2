#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include <nlohmann/json.hpp>

namespace packages::analytics {

// The events the collector has not accepted yet, oldest first. Every change is written atomically
// to one file, so events recorded while offline survive a restart.
class EventQueue {
 public:
  static constexpr size_t kDefaultCapacity = 200;

  EventQueue(std::string path, size_t capacity = kDefaultCapacity);

  // Takes up the events an earlier run left in the file. A file that is not a queue is moved
  // aside (logged); events of a wrong shape are skipped; beyond the capacity the oldest go.
  void Load();
  // Adds `event` at the back; when full, the oldest is dropped (one log line until the queue
  // has room again).
  void Push(nlohmann::ordered_json event);
  // The oldest event; only while not empty.
  const nlohmann::ordered_json& Front() const { return events_.front(); }
  void PopFront();

  bool empty() const { return events_.empty(); }
  size_t size() const { return events_.size(); }
  size_t capacity() const { return capacity_; }
  const std::string& path() const { return path_; }

 private:
  void Save();

  std::string path_;
  size_t capacity_;
  std::deque<nlohmann::ordered_json> events_;
  bool dropping_ = false;
  bool writable_ = true;
  bool write_failing_ = false;
};

}  // namespace packages::analytics
