#pragma once

// A real HTTP server on a loopback port, on its own thread, for the web request tests.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing_web {

class TestServer {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;

  TestServer() {
    // One request a connection, so stopping never waits out a kept-alive connection.
    server_.set_keep_alive_max_count(1);
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"greeting":"hello"})", "application/json");
    });
    server_.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      received_.assign(req.params.begin(), req.params.end());
      res.set_content("ok", "text/plain");
    });
    server_.Get("/status/404", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server_.Get("/status/500", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server_.Get("/silent", [this](const httplib::Request&, httplib::Response&) { SleepUntilStopped(5.0); });
    server_.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        if (!sink.write("x", 1)) return false;
        SleepUntilStopped(1.0);
        return !stopping_.load();
      });
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'b'), "text/plain");
    });
    server_.Get("/to-file",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    // Bound (and listening) before the thread starts, so a request made at once is queued.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the loop runs would be lost, and the join would wait for ever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~TestServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  Params Received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  void SleepUntilStopped(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stopping_ && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  Params received_;
};

}  // namespace engine::testing_web
