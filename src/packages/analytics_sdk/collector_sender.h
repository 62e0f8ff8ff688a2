#pragma once

#include <memory>

#include "engine/web/web_request.h"
#include "packages/analytics_sdk/event_queue.h"

namespace packages::analytics {

// Sends the queue's oldest event to the analytics collector, one request at a time. An event the
// collector takes (or refuses as malformed) leaves the queue; when the collector cannot be reached
// the next try waits, doubling from one second up to half a minute of real time.
class CollectorSender {
 public:
  static constexpr double kFirstRetrySeconds = 1;
  static constexpr double kLongestRetrySeconds = 30;

  explicit CollectorSender(EventQueue& queue) : queue_(queue) {}

  // Starts the next send when one is due. Call once a frame.
  void Pump();

  bool InFlight() const { return request_ != nullptr; }
  // When the next send may start, on the real clock (Time::realtimeAsDouble).
  double nextAttempt() const { return next_attempt_; }

 private:
  void Finished(engine::WebRequest& request);

  EventQueue& queue_;
  std::shared_ptr<engine::WebRequest> request_;
  double next_attempt_ = 0;
  double retry_seconds_ = kFirstRetrySeconds;
};

}  // namespace packages::analytics
