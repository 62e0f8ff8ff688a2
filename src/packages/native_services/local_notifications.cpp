/*
 * Manages the player's notification permission and the scheduled reminders, and reports results
 * through callbacks. Requests, scheduling and cancelling work on one ReminderState reached through
 * State(), which also installs the delivery hook in windowed runs; changes to it are written with
 * SaveReminders. RunState holds what belongs to the run alone: the callers waiting for a
 * permission answer, and the hook. Scheduling is refused until permission has been granted, so a
 * request has to be answered first.
 */
#include "packages/native_services/local_notifications.h"

#include <array>
#include <cmath>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/instance_registry.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "packages/native_services/alert_dialog.h"
#include "packages/native_services/desktop_notifier.h"
#include "packages/native_services/main_thread_queue.h"
#include "packages/native_services/reminder_store.h"

namespace native_services {
namespace {

using Json = nlohmann::ordered_json;

// Read in both directions, by ToString and PermissionStatusFromString. The names are also what the
// reminders file stores, so renaming one makes files saved with the old name fail to parse.
constexpr std::array<std::pair<NotificationPermissionStatus, std::string_view>, 4> kStatusNames = {{
    {NotificationPermissionStatus::NotDetermined, "NotDetermined"},
    {NotificationPermissionStatus::Denied, "Denied"},
    {NotificationPermissionStatus::Authorized, "Authorized"},
    {NotificationPermissionStatus::Provisional, "Provisional"},
}};

struct RunState {
  // Callers waiting for the pre-permission dialog's answer; non-empty while it is up.
  std::vector<std::function<void(NotificationPermissionStatus)>> waiting;
  // 0 while no hook is installed; State() adds one when it finds 0.
  int deliveryHook = 0;
  // Wall-clock seconds of the last pass over the reminders. Starting at 0 lets the first hook call
  // check at once.
  double lastDeliveryCheck = 0;

  void Clear() {
    waiting.clear();
    if (deliveryHook != 0) engine::World::Get().RemoveHook(deliveryHook);
    deliveryHook = 0;
  }
};

RunState& Run() {
  static RunState state;
  return state;
}

const engine::ResetHook kClearOnReset{"native_services notifications", [] { Run().Clear(); }};

// The desktop shows due reminders only while the game runs, and only in a window.
detail::ReminderState& State() {
  auto& state = detail::Reminders();
  auto& run = Run();
  if (run.deliveryHook == 0 && !engine::Application::isHeadless()) {
    run.deliveryHook = engine::World::Get().AddHook(engine::World::Phase::Input, [] {
      double now = detail::WallClockNow();
      // Limits the check to about once a second: after one at 100.0, a frame at 100.4 returns here
      // and one at 101.0 delivers.
      if (now - Run().lastDeliveryCheck < 1) return;
      Run().lastDeliveryCheck = now;
      detail::DeliverDue(now, [](const LocalNotification& n) { detail::ShowDesktopNotification(n.title, n.body); });
    });
  }
  return state;
}

// Lists the names of the options that are set. Badge, sound, alert and the settings option are
// just recorded; they do not change what is granted.
void TraceRequest(const PermissionOptions& options) {
  Json asked = Json::array();
  for (auto [wanted, name] : {std::pair{options.badge, "badge"},
                              {options.sound, "sound"},
                              {options.alert, "alert"},
                              {options.providesAppNotificationSettings, "providesAppNotificationSettings"}}) {
    if (wanted) asked.push_back(name);
  }
  engine::Trace::Emit(
      "notification",
      {{"action", "requested"}, {"options", std::move(asked)}, {"prePermissionDialog", options.prePermissionDialog}});
}

void TracePermission(NotificationPermissionStatus status, bool asked) {
  engine::Trace::Emit("notification", {{"action", "permission"}, {"status", ToString(status)}, {"asked", asked}});
}

void TraceNotification(std::string_view action, const LocalNotification& n, const std::optional<std::string>& error) {
  Json fields = {{"action", action},
                 {"title", n.title},
                 {"body", n.body},
                 {"channel", n.channel},
                 {"interval", n.intervalSeconds},
                 {"repeats", n.repeats}};
  if (error) fields["error"] = *error;
  engine::Trace::Emit("notification", std::move(fields));
}

bool Allowed(NotificationPermissionStatus status) {
  return status == NotificationPermissionStatus::Authorized || status == NotificationPermissionStatus::Provisional;
}

// Returns the text for the first rule the notification breaks, or nullopt if it may be scheduled.
// It changes nothing, so the caller can trace the outcome before storing.
std::optional<std::string> Refusal(const LocalNotification& n, const detail::ReminderState& state) {
  if (!Allowed(state.permission)) {
    return fmt::format("Notifications are not allowed (permission {}).", ToString(state.permission));
  }
  if (n.channel.empty()) return std::string("The notification names no channel.");
  // The finite check is needed for NaN, which compares false with `<= 0` and would otherwise pass.
  if (!std::isfinite(n.intervalSeconds) || n.intervalSeconds <= 0) {
    return fmt::format("The time interval {} is not a positive number of seconds.", n.intervalSeconds);
  }
  // A one-off in 5 seconds is fine, a repeat every 5 seconds is refused, and a repeat every 60 is
  // the shortest accepted.
  if (n.repeats && n.intervalSeconds < kMinimumRepeatSeconds) {
    return fmt::format("A repeating time interval must be at least {} seconds, not {}.", kMinimumRepeatSeconds,
                       n.intervalSeconds);
  }
  // Counts the reminders before this one is added: with 63 waiting it fits, with 64 it is refused.
  if (static_cast<int>(state.reminders.size()) >= kMaxScheduledNotifications) {
    return fmt::format("{} notifications are already waiting.", kMaxScheduledNotifications);
  }
  return std::nullopt;
}

// The player's answer: remembered, traced, and told to every caller waiting for it.
void Answer(NotificationPermissionStatus status) {
  auto& state = State();
  // "Not Now" answers NotDetermined, which is what the state already holds, so nothing is written.
  if (status != state.permission) {
    state.permission = status;
    detail::SaveReminders();
  }
  TracePermission(status, true);
  // The list is emptied before the callbacks run, so one that asks for permission again opens a
  // new round instead of growing the list being walked. The explicit clear is there because a
  // moved-from vector has no promised contents.
  auto waiting = std::move(Run().waiting);
  Run().waiting.clear();
  for (auto& onAnswer : waiting) {
    if (onAnswer) onAnswer(status);
  }
}

// Each of the three buttons ends in Answer, which empties `waiting`. A button that skipped it
// would leave later requests queued behind a dialog that is gone.
void ShowPrePermissionDialog() {
  auto product = engine::Application::productName();
  ShowAlert("Stay on the hunt",
            fmt::format("{} would like to send you reminders when new hunts are waiting. You can turn them off at "
                        "any time.",
                        product),
            {{"Allow", [] { Answer(NotificationPermissionStatus::Authorized); }},
             {"Don't Allow", [] { Answer(NotificationPermissionStatus::Denied); }}},
            "Not Now", [] { Answer(NotificationPermissionStatus::NotDetermined); });
}

}  // namespace

std::string_view ToString(NotificationPermissionStatus status) {
  for (auto& [value, name] : kStatusNames) {
    if (value == status) return name;
  }
  // Reached for a value outside the table, such as a bad cast.
  return "NotDetermined";
}

std::optional<NotificationPermissionStatus> PermissionStatusFromString(std::string_view name) {
  for (auto& [value, known] : kStatusNames) {
    if (known == name) return value;
  }
  return std::nullopt;
}

void GetNotificationSettings(std::function<void(NotificationSettings)> onSettings) {
  // The status is taken now, so a change made before the posted answer runs is not reflected in
  // it.
  auto status = State().permission;
  detail::PostAnswer([status, onSettings = std::move(onSettings)] {
    TracePermission(status, false);
    if (onSettings) onSettings({status});
  });
}

void RequestNotificationPermission(PermissionOptions options,
                                   std::function<void(NotificationPermissionStatus)> onAnswer) {
  TraceRequest(options);
  auto status = State().permission;
  auto& run = Run();
  // A denial counts as settled too, so a player who refused is not asked again.
  if (status != NotificationPermissionStatus::NotDetermined) {
    detail::PostAnswer([status, onAnswer = std::move(onAnswer)] {
      TracePermission(status, false);
      if (onAnswer) onAnswer(status);
    });
    return;
  }
  // Read before the push, because a non-empty list is the sign that an answer is already on its
  // way, from the dialog or from the posted grant below.
  bool dialogUp = !run.waiting.empty();
  run.waiting.push_back(std::move(onAnswer));
  if (dialogUp) return;
  if (options.prePermissionDialog) {
    ShowPrePermissionDialog();
  } else {
    // Posted rather than called, so `onAnswer` does not run inside this function. A request made
    // meanwhile joins `waiting` and gets the same answer.
    detail::PostAnswer([] { Answer(NotificationPermissionStatus::Authorized); });
  }
}

void ScheduleNotification(LocalNotification notification,
                          std::function<void(std::optional<std::string> error)> onScheduled) {
  auto& state = State();
  auto refusal = Refusal(notification, state);
  TraceNotification(refusal ? "failed" : "scheduled", notification, refusal);
  if (!refusal) {
    ScheduledNotification scheduled{notification, detail::WallClockNow()};
    // Scheduled at 1000 with an interval of 90, it is first due at 1090.
    auto due = detail::NextDeliveryAfter(scheduled, scheduled.scheduledAt);
    state.reminders.push_back({std::move(scheduled), due});
    detail::SaveReminders();
  }
  // `refusal` is empty on success, so the same value tells the caller of either outcome.
  detail::PostAnswer([refusal, onScheduled = std::move(onScheduled)] {
    if (onScheduled) onScheduled(refusal);
  });
}

void CancelAllNotifications() {
  auto& state = State();
  int count = static_cast<int>(state.reminders.size());
  state.reminders.clear();
  // An empty list needs no write, but the call is still traced, with a count of 0.
  if (count > 0) detail::SaveReminders();
  engine::Trace::Emit("notification", {{"action", "cancelled"}, {"count", count}});
}

std::vector<ScheduledNotification> ScheduledNotifications() {
  std::vector<ScheduledNotification> list;
  // Hands out copies without the due times, so the caller's list is unaffected by later deliveries
  // or cancelling.
  for (auto& reminder : State().reminders) list.push_back(reminder.scheduled);
  return list;
}

std::string RemindersFilePath() {
  return engine::files::Join(engine::Application::persistentDataPath(), "reminders.json");
}

}  // namespace native_services
