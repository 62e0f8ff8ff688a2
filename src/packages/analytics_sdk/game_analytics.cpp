/*
 * Joins the settings, the offline queue and the sender into one session and feeds events into it.
 * A public event call builds the JSON, Record checks, traces and queues it, and a world hook later
 * lets the sender pass it on. Initialize has to come first: without a session, events are dropped
 * and the queue size reads as 0.
 */
#include "packages/analytics_sdk/game_analytics.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/files.h"
#include "engine/core/instance_registry.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "packages/analytics_sdk/analytics_settings.h"
#include "packages/analytics_sdk/collector_sender.h"
#include "packages/analytics_sdk/event_queue.h"

namespace packages::analytics {
namespace {

using Json = nlohmann::ordered_json;

// The member order matters: `sender` keeps a reference to `queue`, so `queue` must be constructed
// before it and destroyed after it. Moving a Session would leave that reference pointing at the
// old object, which is why it lives on the heap and only its pointer is handed over.
struct Session {
  explicit Session(std::string path) : queue(std::move(path)), sender(queue) {}
  EventQueue queue;
  CollectorSender sender;
};

engine::RunLongInstance<Session> session{"GameAnalytics"};

// One hook for the process; it sends for whichever session the run has.
void EnsureSendHook() {
  // The flag belongs to the process, not to a session, so a later Initialize adds no second hook.
  // The lambda looks the session up on each call instead of capturing it, and does nothing while
  // there is none.
  static bool added = false;
  if (added) return;
  added = true;
  engine::World::Get().AddHook(engine::World::Phase::UIPass, [] {
    if (session) session.Get()->sender.Pump();
  });
}

// The session is tested before the event, so a malformed event that also comes too early gets the
// "not initialised" message. `error` is read only when `event` is empty.
void Record(std::optional<Json> event, const std::string& error) {
  if (!session) {
    engine::Debug::LogWarning("GameAnalytics: an event before the SDK was initialised was dropped");
    return;
  }
  if (!event) {
    engine::Debug::LogWarning(fmt::format("GameAnalytics: event dropped: {}", error));
    return;
  }
  // Tracing has to come before the Push below, which moves the event away; the fields are copied
  // for it.
  if (engine::Trace::Enabled()) {
    Json fields{{"sdk", "analytics"}};
    for (auto& [name, value] : event->items()) fields[name] = value;
    engine::Trace::Emit("analytics", std::move(fields));
  }
  session.Get()->queue.Push(std::move(*event));
}

}  // namespace

void GameAnalytics::Initialize(std::string_view platform) {
  if (session) return;
  const auto& settings = AnalyticsSettings::Instance();
  const auto* keys = settings.Find(std::string(platform));
  // Missing keys are logged and traced but stop nothing: the session still starts, and its events
  // are queued and sent as usual.
  bool has_keys = keys && !keys->gameKey.empty() && !keys->secretKey.empty();
  if (!has_keys) engine::Debug::Log(fmt::format("GameAnalytics: no game key for platform {}", platform));
  // The keys themselves are never traced, only whether they are there.
  engine::Trace::Emit("analytics", Json{{"sdk", "analytics"},
                                        {"call", "init"},
                                        {"platform", std::string(platform)},
                                        {"build", settings.build},
                                        {"keys", has_keys}});
  auto path = engine::files::Join(engine::Application::persistentDataPath(), kQueueFileName);
  auto started = std::make_unique<Session>(std::move(path));
  // Loading before the session is set puts the earlier run's events ahead of new ones, and the
  // sender first sees the queue when it is complete.
  started->queue.Load();
  session.Set(std::move(started));
  EnsureSendHook();
}

bool GameAnalytics::IsInitialized() { return static_cast<bool>(session); }

void GameAnalytics::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                        std::string_view progression02) {
  std::string error;
  auto event = MakeProgressionEvent(status, progression01, progression02, error);
  Record(std::move(event), error);
}

void GameAnalytics::NewAdEvent(AdAction action, AdType adType, std::string_view adSdkName,
                               std::string_view adPlacement) {
  std::string error;
  auto event = MakeAdEvent(action, adType, adSdkName, adPlacement, error);
  Record(std::move(event), error);
}

size_t GameAnalytics::QueuedEvents() { return session ? session.Get()->queue.size() : 0; }

}  // namespace packages::analytics
