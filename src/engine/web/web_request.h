#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// How long and how much a request may take. A stalled or trickling transfer (under
// `low_speed_bytes` a second for `low_speed_seconds`) fails, and so does a body past `max_bytes`.
struct WebLimits {
  double connect_timeout = 10;
  double timeout = 30;
  long low_speed_bytes = 16;
  long low_speed_seconds = 10;
  size_t max_bytes = 4 * 1024 * 1024;
  long max_redirects = 5;
};

// One HTTP(S) request, run by the frame (no threads): it advances in each frame's input phase.
// Hold it by shared_ptr; a routine can co_await it. Dropping the last shared_ptr aborts it, so a
// request whose owner is gone never calls back.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
  using Form = std::vector<std::pair<std::string, std::string>>;

  static std::shared_ptr<WebRequest> Get(std::string url, WebLimits limits = {});
  // A form POST, fields URL-encoded in order.
  static std::shared_ptr<WebRequest> Post(std::string url, const Form& form, WebLimits limits = {});

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  bool IsDone() const { return result_ != Result::InProgress; }
  Result result() const { return result_; }
  // One line saying what went wrong; empty on success.
  const std::string& error() const { return error_; }
  // The HTTP status (0 when no response came).
  long responseCode() const { return status_; }
  const std::string& text() const { return body_; }
  std::vector<uint8_t> bytes() const { return {body_.begin(), body_.end()}; }
  // The body as JSON from outside (bounded depth); nullopt with `error` set otherwise.
  std::optional<nlohmann::ordered_json> ParseJson(std::string& error) const;

  // Called once in the frame the request ends (not after Abort).
  void OnDone(std::function<void(WebRequest&)> callback) { on_done_ = std::move(callback); }
  // Stops the transfer; the request ends as a ConnectionError "aborted".
  void Abort();

  // While any request is in flight, each frame waits up to `seconds` of real time for the network
  // (the headless runner sets its frame period, so virtual time never outruns a real server).
  static void SetNetworkWait(double seconds);
  static int InFlightCount();

  struct Private;

 private:
  WebRequest() = default;
  static std::shared_ptr<WebRequest> Start(std::string method, std::string url, const Form& form, WebLimits limits);
  void Finish(Result result, std::string error);

  void* easy_ = nullptr;
  std::string method_;
  std::string url_;
  std::string post_body_;
  size_t max_bytes_ = 0;
  bool over_cap_ = false;
  Result result_ = Result::InProgress;
  std::string error_;
  long status_ = 0;
  std::string body_;
  char transfer_error_[256] = {};  // libcurl's own line (CURL_ERROR_SIZE)
  std::function<void(WebRequest&)> on_done_;
};

const char* ToString(WebRequest::Result result);

}  // namespace engine
