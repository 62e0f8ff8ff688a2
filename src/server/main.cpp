// huntgame-server: plays the maker's project, mediation and region servers on loopback for tests.

#include "analytics.h"
#include "content.h"
#include "creatives.h"
#include "faults.h"
#include "form.h"
#include "houseads.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <httplib.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

namespace {

using huntserver::Content;
using huntserver::DecimalInt;
using huntserver::Fault;
using huntserver::Field;

constexpr std::size_t kMaxEvents = 1000;
// The library refuses a larger request body before a handler can use it.
constexpr std::size_t kMaxBodyBytes = 64 * 1024;
constexpr const char* kCreativesPath = "/varnelads/ads/";

bool IsLoopback(const std::string& host) {
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// Owns the HTTP server and everything its routes read. The constructor registers the routes, then
// Bind, Run and Stop are called in that order, with Stop on another thread because Run blocks.
// Handlers run on the library's worker threads: content, folder and faults do not change after
// construction and are read without a lock, while the log and the events each have a mutex. The
// handlers capture `this`, so the object must stay in place while it serves.
class Server {
 public:
  Server(Content content, std::filesystem::path creatives, std::map<std::string, Fault> faults, std::string logFile)
      : content_(std::move(content)), creatives_(std::move(creatives)), faults_(std::move(faults)) {
    if (!logFile.empty()) log_.open(logFile, std::ios::app);
    http_.set_payload_max_length(kMaxBodyBytes);
    http_.Post("/qnt/fetchproject.php", [this](const auto& req, auto& res) {
      // Answer calls the builder before it returns, so capturing by reference is enough here and
      // in the routes below.
      Answer(req, res, [&](const huntserver::PlatformRecord& p, const huntserver::Project&) { return p.record.dump(); },
             {"Version"});
    });
    http_.Post("/qnt/fetchadplacements.php", [this](const auto& req, auto& res) {
      Answer(req, res,
             [&](const huntserver::PlatformRecord& p, const huntserver::Project&) {
               return nlohmann::json{{"Data", p.placements}}.dump();
             },
             {});
    });
    http_.Post("/bk/fetchServerAdIds.php", [this](const auto& req, auto& res) {
      // The final `true` must match the line break the builder writes: it makes the emptydata
      // fault answer with two lines as well.
      Answer(
          req, res,
          [&](const huntserver::PlatformRecord&, const huntserver::Project& project) {
            return nlohmann::json{{"Data", project.banners}}.dump() + "\n" +
                   nlohmann::json{{"Data", project.adIds}}.dump();
          },
          {}, true);
    });
    http_.Post("/varnelads/scripts/fetchcpproject.php", [this](const auto& req, auto& res) {
      Answer(
          req, res,
          [&](const huntserver::PlatformRecord&, const huntserver::Project& project) {
            return huntserver::CatalogueAnswer(content_, project.id);
          },
          {"Brand", "Category"}, true);
    });
    // This form names no single ProjectId, so it bypasses Answer, and LinksAnswer does the
    // checking.
    http_.Post("/varnelads/scripts/fetchcpadurl.php",
               [this](const auto& req, auto& res) { Finish(req, res, huntserver::LinksAnswer(content_, req), false); });
    // The captured rest of the path becomes matches[1], which ServeCreative parses.
    http_.Get(std::string(kCreativesPath) + "(.*)", [this](const auto& req, auto& res) { ServeCreative(req, res); });
    http_.Get("/getconfig/pubvendors",
              [this](const auto& req, auto& res) { Finish(req, res, content_.region.dump(), false); });
    http_.Get("/generate_204", [this](const auto& req, auto& res) {
      if (Faulted(req, res, "", false)) return;
      res.status = 204;
      Log(req, res);
    });
    http_.Post("/analytics/events", [this](const auto& req, auto& res) { Collect(req, res); });
    http_.Get("/analytics/events", [this](const auto& req, auto& res) {
      // Held until the handler ends, so Log takes its own mutex inside this one. Log never takes
      // eventsMutex_, so the two cannot deadlock. No fault is looked up here: with one set on this
      // path, a test can still read back what was kept.
      std::lock_guard lock(eventsMutex_);
      nlohmann::json list = nlohmann::json::array();
      for (const auto& e : events_) list.push_back(e);
      res.set_content(nlohmann::json{{"Data", list}}.dump(), "application/json");
      Log(req, res);
    });
  }

  // Returns the port really bound, which for port 0 is the one picked, or -1 on failure.
  int Bind(const std::string& host, int port) {
    return port == 0 ? http_.bind_to_any_port(host) : (http_.bind_to_port(host, port) ? port : -1);
  }
  bool Run() { return http_.listen_after_bind(); }
  // A stop asked before the listen loop runs would be lost, so it waits for the loop first.
  void Stop(const std::atomic<bool>& runEnded) {
    // Set before anything else so that handlers waiting in a fault give up within about 20 ms.
    // Otherwise a stalled request could hold up the shutdown for as long as 600 seconds.
    stopping_ = true;
    while (!http_.is_running() && !runEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_.stop();
  }

 private:
  using Build = std::function<std::string(const huntserver::PlatformRecord&, const huntserver::Project&)>;

  // Checks the form (`extra` names the fields the route needs besides the identity), then answers
  // with `build` or a failure word.
  void Answer(const httplib::Request& req, httplib::Response& res, const Build& build,
              std::initializer_list<const char*> extra, bool twoLines = false) {
    const auto id = Field(req, "ProjectId");
    const auto signature = Field(req, "Signature");
    const auto platform = Field(req, "Platform");
    const auto number = id ? DecimalInt(*id) : std::nullopt;
    std::string body;
    const bool extraSent = std::all_of(extra.begin(), extra.end(), [&](const char* name) { return Field(req, name); });
    // The first failing check picks the word, so an unknown project with a wrong signature answers
    // "sorry, project not found". `project` and `it`, declared in the conditions, stay in scope
    // down to the last branch, which needs both.
    if (!number || !signature || !platform || !extraSent) {
      body = "invalid request";
    } else if (!huntserver::IsPlatformName(*platform)) {
      body = "invalid platform";
    } else if (const auto* project = content_.Find(*number); !project) {
      body = "sorry, project not found";
    } else if (*signature != project->signature) {
      body = "signature mismatch";
    } else if (const auto it = project->platforms.find(*platform); it == project->platforms.end()) {
      body = "failed: platform not registered";
    } else {
      body = build(it->second, *project);
    }
    // Failure words go the same way as good answers: the status is left alone, and a fault on the
    // path can spoil them too.
    Finish(req, res, body, twoLines);
  }

  void Finish(const httplib::Request& req, httplib::Response& res, const std::string& body, bool twoLines) {
    if (!Faulted(req, res, body, twoLines)) res.set_content(body, "application/json");
    Log(req, res);
  }

  // A fault set on a path ending in '/' spoils every path under it (all the creative files).
  const Fault* FaultFor(const std::string& path) const {
    // The exact path wins, then the nearest folder. For /varnelads/ads/3/a.png the keys tried are
    // the path itself, /varnelads/ads/3/, /varnelads/ads/ and /varnelads/. The search ends before
    // the root, so a fault on "/" covers only "/" itself. The returned pointer stays valid because
    // the map never changes.
    auto it = faults_.find(path);
    for (auto slash = path.rfind('/'); it == faults_.end() && slash != std::string::npos && slash > 0;
         slash = path.rfind('/', slash - 1))
      it = faults_.find(path.substr(0, slash + 1));
    return it == faults_.end() ? nullptr : &it->second;
  }

  // True means the response is already filled and the caller must not set its own body or status.
  bool Faulted(const httplib::Request& req, httplib::Response& res, const std::string& good, bool twoLines,
               const std::string& contentType = "application/json") {
    const Fault* fault = FaultFor(req.path);
    if (!fault) return false;
    huntserver::ApplyFault(*fault, good, twoLines, res, stopping_, contentType);
    return true;
  }

  // Only "<project>/<file name>" inside the creatives folder; the path arrives URL-decoded, so an
  // encoded "..", a backslash or an absolute path is refused here like a plain one.
  void ServeCreative(const httplib::Request& req, httplib::Response& res) {
    const auto link = huntserver::ParseCreativeLink(req.matches[1].str());
    // A malformed link is refused before any fault is looked up, so faults act only on well-formed
    // ones.
    if (!link) {
      res.status = 400;
      res.set_content("invalid creative path", "text/plain");
    } else if (const auto bytes = huntserver::ReadCreative(creatives_, *link); !bytes) {
      // A fault also works for a file that does not exist; its good answer is then empty.
      if (!Faulted(req, res, "", false)) {
        res.status = 404;
        res.set_content("not found", "text/plain");
      }
    } else {
      const auto type = huntserver::CreativeContentType(link->file);
      if (!Faulted(req, res, *bytes, false, type)) res.set_content(*bytes, type);
    }
    Log(req, res);
  }

  // One event, as a JSON body or as the JSON text of the form field "event" (the game's form POST).
  // A spoiled answer keeps nothing; a delayed one keeps the event once the delay has passed.
  void Collect(const httplib::Request& req, httplib::Response& res) {
    if (const Fault* fault = FaultFor(req.path)) {
      huntserver::ApplyFault(*fault, "ok", false, res, stopping_, "text/plain");
      // The flag is read again after the wait, so a delay cut short by a stop keeps nothing. After
      // a full delay the code goes on, and a bad event replaces the "ok" already set with a 400.
      if (fault->mode != huntserver::FaultMode::Delay || stopping_) {
        Log(req, res);
        return;
      }
    }
    // The form field counts only when sent exactly once; otherwise the whole body is taken as the
    // JSON text.
    const auto& text = req.get_param_value_count("event") == 1 ? req.get_param_value("event") : req.body;
    // The `false` turns exceptions off, so bad text gives a discarded value that the next line
    // tests.
    const auto event = nlohmann::json::parse(text, nullptr, false);
    const std::string problem = event.is_discarded() ? "not JSON" : huntserver::CheckEvent(event);
    if (!problem.empty()) {
      res.status = 400;
      res.set_content("invalid event: " + problem, "text/plain");
    } else {
      std::lock_guard lock(eventsMutex_);
      // Dropping the oldest event first keeps the list at 1000 at most.
      if (events_.size() == kMaxEvents) events_.pop_front();
      events_.push_back(event);
      res.set_content("ok", "text/plain");
    }
    Log(req, res);
  }

  // Path and status only: the form carries the signature.
  void Log(const httplib::Request& req, const httplib::Response& res) {
    std::lock_guard lock(logMutex_);
    // With no log file, the first write fails on the unopened stream and marks it bad; later calls
    // then skip the write.
    if (log_) log_ << fmt::format("{} {} {}\n", req.method, req.path, res.status) << std::flush;
  }

  Content content_;
  std::filesystem::path creatives_;
  std::map<std::string, Fault> faults_;
  httplib::Server http_;
  // Read by handlers and by trickle providers that outlast their handler, so it lives in the
  // server and not in a request.
  std::atomic<bool> stopping_{false};
  std::mutex logMutex_;
  std::ofstream log_;
  std::mutex eventsMutex_;
  std::deque<nlohmann::json> events_;
};

}  // namespace

// Returns 2 for a refused host, fault or content, 1 when the port cannot be bound, and 0 after a
// stop. Errors in the options themselves return the option parser's own code.
int main(int argc, char** argv) {
  CLI::App app{"huntgame-server: the maker's servers on loopback"};
  int port = 0;
  std::string host = "127.0.0.1";
  std::string contentDir = HUNTGAME_SERVER_CONTENT_DIR;
  std::string creativesDir = HUNTGAME_SERVER_CREATIVES_DIR;
  std::vector<std::string> failTexts;
  std::string logFile;
  app.add_option("--port", port, "port to listen on; 0 picks a free one")->check(CLI::Range(0, 65535));
  app.add_option("--host", host, "loopback address to listen on");
  app.add_option("--content", contentDir, "folder of the server's JSON content");
  app.add_option("--creatives", creativesDir, "folder of the house-ad creative files (<project>/<file>)");
  app.add_option("--fail", failTexts, "PATH=MODE fault to inject (repeatable)");
  app.add_option("--log", logFile, "file to append request lines to");
  CLI11_PARSE(app, argc, argv);

  if (!IsLoopback(host)) {
    std::cerr << fmt::format("huntgame-server: --host {} is not a loopback address\n", host);
    return 2;
  }
  std::map<std::string, Fault> faults;
  for (const auto& text : failTexts) {
    std::string error;
    auto fault = huntserver::ParseFault(text, error);
    if (!fault) {
      std::cerr << "huntgame-server: " << error << "\n";
      return 2;
    }
    // When a path is given twice, the last fault wins.
    faults[fault->first] = fault->second;
  }
  std::string error;
  auto content = huntserver::LoadContent(contentDir, error);
  if (!content) {
    std::cerr << "huntgame-server: bad content: " << error << "\n";
    return 2;
  }

  // SIGTERM and SIGINT are taken by a thread that stops the server cleanly.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  // Blocked before any thread is started, because new threads inherit the mask. A signal then
  // stays pending for sigwait; in a thread that did not block it, it would end the process.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  if (!std::filesystem::is_directory(creativesDir))
    std::cerr << fmt::format("huntgame-server: no creatives folder {}: every creative answers 404\n", creativesDir);
  Server server(std::move(*content), creativesDir, std::move(faults), logFile);
  const int bound = server.Bind(host, port);
  // Covers the -1 that Bind returns on failure.
  if (bound <= 0) {
    std::cerr << fmt::format("huntgame-server: cannot listen on {}:{}\n", host, port);
    return 1;
  }
  // With port 0 this line is how a caller learns the port, and endl flushes it at once even into a
  // pipe.
  std::cout << fmt::format("listening on http://{}:{}", host, bound) << std::endl;
  std::atomic<bool> runEnded{false};
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&signals, &signal);
    server.Stop(runEnded);
  });
  server.Run();
  // Must come before the signal: if the listen loop never ran, Stop would otherwise wait for it
  // forever. After an ordinary stop the extra SIGTERM is blocked and merely stays pending.
  runEnded = true;
  // Stopped some other way: wake the waiter so it can be joined.
  kill(getpid(), SIGTERM);
  waiter.join();
  return 0;
}
