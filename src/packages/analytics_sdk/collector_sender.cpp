#include "packages/analytics_sdk/collector_sender.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/web/server_addresses.h"

namespace packages::analytics {
namespace {

// The collector answers "ok" or a short refusal.
engine::WebLimits CollectorLimits() {
  engine::WebLimits limits;
  limits.connect_timeout = 5;
  limits.timeout = 15;
  limits.max_bytes = 4 * 1024;
  return limits;
}

}  // namespace

void CollectorSender::Pump() {
  double now = engine::Time::realtimeAsDouble();
  if (request_ || queue_.empty() || now < next_attempt_) return;
  std::string url = engine::ServerAddresses::Url("Analytics", "/analytics/events");
  if (url.empty()) {
    // Kept for a run that has an address; the address lookup has said why once already.
    next_attempt_ = now + kLongestRetrySeconds;
    return;
  }
  request_ = engine::WebRequest::Post(std::move(url), {{"event", queue_.Front().dump()}}, CollectorLimits());
  if (request_->IsDone()) {
    Finished(*request_);
  } else {
    request_->OnDone([this](engine::WebRequest& done) { Finished(done); });
  }
}

void CollectorSender::Finished(engine::WebRequest& request) {
  auto result = request.result();
  long status = request.responseCode();
  request_.reset();
  double now = engine::Time::realtimeAsDouble();
  if (result == engine::WebRequest::Result::Success) {
    queue_.PopFront();
    retry_seconds_ = kFirstRetrySeconds;
    next_attempt_ = now;
    return;
  }
  if (result == engine::WebRequest::Result::ProtocolError && status >= 400 && status < 500) {
    // Sending it again cannot help, and it would hold back every later event.
    engine::Debug::LogWarning(
        fmt::format("GameAnalytics: the collector refused an event (HTTP {}); dropped it", status));
    queue_.PopFront();
    next_attempt_ = now;
    return;
  }
  next_attempt_ = now + retry_seconds_;
  retry_seconds_ = std::min(retry_seconds_ * 2, kLongestRetrySeconds);
}

}  // namespace packages::analytics
