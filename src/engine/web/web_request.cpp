// Requests run on libcurl's multi interface, driven once a frame from the input phase.
#include "engine/web/web_request.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>

#include "engine/core/bounded_json.h"
#include "engine/core/debug.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// A form field named like a credential is never traced.
bool IsSecretName(std::string name) {
  // Matching is by substring and ignores case, so apiKey is masked and so is monkey.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"signature", "key", "secret", "token", "password"}) {
    if (name.find(word) != std::string::npos) return true;
  }
  return false;
}

// One multi handle for the process; its hook stays for the process's life.
struct Driver {
  CURLM* multi = nullptr;
  // Weak, so that dropping the last outside reference still destroys a request in flight; its
  // destructor takes the entry out.
  std::map<CURL*, std::weak_ptr<WebRequest>> running;
  double wait_seconds = 0;

  Driver() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
    World::Get().AddHook(World::Phase::Input, [this] { Pump(); });
  }

  void Pump();
};

Driver& TheDriver() {
  static Driver* driver = new Driver();  // never destroyed: the world's hook refers to it
  return *driver;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user);

}  // namespace

struct WebRequest::Private {
  static size_t Write(WebRequest& request, const char* data, size_t length) {
    // The cap is checked before appending: with 100 bytes allowed and 90 held, a chunk of 10 fits
    // and one of 11 is refused whole. Returning less than the given length makes libcurl end the
    // transfer with a write error.
    if (request.body_.size() + length > request.max_bytes_) {
      request.over_cap_ = true;
      return 0;  // aborts the transfer
    }
    request.body_.append(data, length);
    return length;
  }
  static void Complete(WebRequest& request, CURLcode code) {
    auto* easy = static_cast<CURL*>(request.easy_);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    request.status_ = status;
    // Tested first, because the refused write also comes back as a failed code and would pass for
    // a connection error. An HTTP error status needs its own test, since libcurl counts such an
    // answer as a completed transfer; its body stays readable through text().
    if (request.over_cap_) {
      request.Finish(Result::DataProcessingError,
                     fmt::format("the response is larger than {} bytes", request.max_bytes_));
    } else if (code != CURLE_OK) {
      request.Finish(Result::ConnectionError,
                     request.transfer_error_[0] ? request.transfer_error_ : curl_easy_strerror(code));
    } else if (status >= 400) {
      request.Finish(Result::ProtocolError, fmt::format("HTTP {}", status));
    } else {
      request.Finish(Result::Success, "");
    }
  }
};

namespace {

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  return WebRequest::Private::Write(*static_cast<WebRequest*>(user), data, size * count);
}

void Driver::Pump() {
  if (running.empty()) return;
  int still = 0;
  curl_multi_perform(multi, &still);
  // Wait out the whole frame period unless a transfer ends: the poll also returns for libcurl's
  // own timers and for every byte of a trickling answer, and a short wait lets virtual time run
  // ahead of the server.
  const int in_flight = still;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait_seconds);
  // With a wait of 0.02 s and a poll that returns after 5 ms, the next poll gets about the
  // remaining 15 ms. A changed count means a transfer ended, so its result is handed out without
  // more waiting.
  while (still > 0 && still == in_flight && wait_seconds > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Less than a millisecond left truncates to 0 and ends the wait.
    if (left.count() <= 0) break;
    curl_multi_poll(multi, nullptr, 0, static_cast<int>(left.count()), nullptr);
    curl_multi_perform(multi, &still);
  }
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto found = running.find(message->easy_handle);
    if (found == running.end()) continue;
    auto request = found->second.lock();  // kept alive through its callback
    // Copied out first: Complete removes the handle from the multi, after which libcurl's message
    // may no longer be read.
    CURLcode code = message->data.result;
    if (request) WebRequest::Private::Complete(*request, code);
  }
}

}  // namespace

const char* ToString(WebRequest::Result result) {
  switch (result) {
    case WebRequest::Result::InProgress:
      return "InProgress";
    case WebRequest::Result::Success:
      return "Success";
    case WebRequest::Result::ConnectionError:
      return "ConnectionError";
    case WebRequest::Result::ProtocolError:
      return "ProtocolError";
    case WebRequest::Result::DataProcessingError:
      return "DataProcessingError";
  }
  return "?";
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebLimits limits) {
  return Start("GET", std::move(url), {}, limits);
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const Form& form, WebLimits limits) {
  return Start("POST", std::move(url), form, limits);
}

// Builds the request, traces it and hands it to the driver. One that cannot start is returned
// already ended with a ConnectionError, not as null.
std::shared_ptr<WebRequest> WebRequest::Start(std::string method, std::string url, const Form& form, WebLimits limits) {
  Driver& driver = TheDriver();
  std::shared_ptr<WebRequest> request(new WebRequest());
  request->method_ = std::move(method);
  request->url_ = std::move(url);
  request->max_bytes_ = limits.max_bytes;

  auto traced_form = nlohmann::ordered_json::object();
  for (auto& [name, value] : form) {
    // A length of 0 makes libcurl measure the text itself, which still gives an empty result
    // because a std::string ends in a NUL. Both results are libcurl's memory, hence curl_free.
    char* key = curl_easy_escape(nullptr, name.data(), static_cast<int>(name.size()));
    char* escaped = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
    if (!request->post_body_.empty()) request->post_body_ += '&';
    request->post_body_ += fmt::format("{}={}", key ? key : "", escaped ? escaped : "");
    curl_free(key);
    curl_free(escaped);
    // A repeated field name is sent each time but traced once, with its last value.
    traced_form[name] = IsSecretName(name) ? "***" : value;
  }
  auto fields = nlohmann::ordered_json::object();
  fields["method"] = request->method_;
  fields["url"] = request->url_;
  if (request->method_ == "POST") fields["form"] = traced_form;
  Trace::Emit("http", std::move(fields));

  CURL* easy = curl_easy_init();
  if (!easy) {
    request->Finish(Result::ConnectionError, "cannot create a transfer");
    return request;
  }
  request->easy_ = easy;
  curl_easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  static_assert(sizeof(request->transfer_error_) >= CURL_ERROR_SIZE);
  // libcurl writes here while the transfer runs, so the buffer is a member that outlives the
  // handle.
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->transfer_error_);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.max_redirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // libcurl counts in milliseconds, so 10 becomes 10000. A value that comes out as 0 does not fail
  // at once: libcurl reads it as its default connect timeout, and for the whole transfer below as
  // no limit.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect_timeout * 1000));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeout * 1000));
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.low_speed_bytes);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.low_speed_seconds);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  if (request->method_ == "POST") {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request->post_body_.size()));
    // libcurl does not copy this text, so it points into post_body_, which must not change until
    // the transfer ends.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->post_body_.c_str());
  }
  if (curl_multi_add_handle(driver.multi, easy) != CURLM_OK) {
    request->Finish(Result::ConnectionError, "cannot start the transfer");
    return request;
  }
  driver.running[easy] = request;
  return request;
}

WebRequest::~WebRequest() {
  on_done_ = nullptr;
  if (!IsDone()) Abort();
  // The handle is freed here, after Finish has taken it off the multi; libcurl requires that
  // order.
  if (easy_) {
    TheDriver().running.erase(static_cast<CURL*>(easy_));
    curl_easy_cleanup(static_cast<CURL*>(easy_));
  }
}

void WebRequest::Abort() {
  if (IsDone()) return;
  // Finish would call it otherwise.
  on_done_ = nullptr;
  Finish(Result::ConnectionError, "aborted");
}

void WebRequest::Finish(Result result, std::string error) {
  if (easy_) {
    Driver& driver = TheDriver();
    curl_multi_remove_handle(driver.multi, static_cast<CURL*>(easy_));
    driver.running.erase(static_cast<CURL*>(easy_));
  }
  result_ = result;
  error_ = std::move(error);
  if (result != Result::Success) {
    Debug::LogWarning(fmt::format("{} {}: {}", method_, url_, error_));
  }
  auto fields = nlohmann::ordered_json::object();
  fields["url"] = url_;
  fields["result"] = ToString(result);
  fields["status"] = status_;
  Trace::Emit("http_done", std::move(fields));
  // Last, with result_ already set, so the callback sees IsDone and an Abort from it does nothing.
  // The function is moved out first, so the callback may call OnDone without replacing the
  // function being run.
  if (auto callback = std::move(on_done_)) callback(*this);
}

std::optional<nlohmann::ordered_json> WebRequest::ParseJson(std::string& error) const {
  return json::ParseBounded(body_, error);
}

// Negative values and NaN become 0, which turns the wait off; with the arguments the other way
// round NaN would get through.
void WebRequest::SetNetworkWait(double seconds) { TheDriver().wait_seconds = std::max(0.0, seconds); }

// Entries leave running in Finish, so an ended transfer counts until Pump has delivered it.
int WebRequest::InFlightCount() { return static_cast<int>(TheDriver().running.size()); }

}  // namespace engine
