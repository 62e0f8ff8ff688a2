#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace native_services {

// Local notifications: reminders the app schedules for later. They are kept in the persistent data
// folder (reminders.json), so a later start sees and can cancel what an earlier one scheduled, and
// the player's permission answer is remembered there. While the game runs in a window a reminder
// that falls due is shown through the desktop's notification service; headless runs only trace.
//
// Every call is traced as a "notification" event: {"action": "requested", "options",
// "prePermissionDialog"}, {"action": "permission", "status", "asked"} when a status is answered,
// {"action": "scheduled" | "failed", "title", "body", "channel", "interval", "repeats"[, "error"]},
// {"action": "cancelled", "count"}. Answers run on the main thread in a later frame.

enum class NotificationPermissionStatus { NotDetermined, Denied, Authorized, Provisional };

// "NotDetermined", "Denied", "Authorized", "Provisional".
std::string_view ToString(NotificationPermissionStatus status);
std::optional<NotificationPermissionStatus> PermissionStatusFromString(std::string_view name);

// The channel (category) reminders are posted in unless they name another.
inline constexpr std::string_view kDefaultChannel = "notification-default";

// What the app asks to be allowed, and whether the kit's own dialog explains the request first.
// The desktop has no system prompt, so the dialog's answer is the player's answer: "Allow" grants,
// "Don't Allow" denies (remembered), "Not Now" leaves the question open for a later start.
struct PermissionOptions {
  bool badge = false;
  bool sound = false;
  bool alert = false;
  bool providesAppNotificationSettings = false;
  bool prePermissionDialog = false;
};

struct NotificationSettings {
  NotificationPermissionStatus status = NotificationPermissionStatus::NotDetermined;
};

// Reads the permission the player gave (NotDetermined until asked).
void GetNotificationSettings(std::function<void(NotificationSettings)> onSettings);

// Asks the player. Without the pre-permission dialog, a question never answered is granted (the
// desktop lets every app notify). Once answered, later requests answer the remembered status
// without asking again. A request while the dialog is up waits for the same answer.
void RequestNotificationPermission(PermissionOptions options,
                                   std::function<void(NotificationPermissionStatus)> onAnswer);

struct LocalNotification {
  std::string channel{kDefaultChannel};
  std::string title;
  std::string body;
  // Seconds from scheduling to the first delivery, and between deliveries when it repeats.
  double intervalSeconds = 0;
  bool repeats = false;
};

// The shortest interval of a repeating reminder, as on the phone platforms.
inline constexpr double kMinimumRepeatSeconds = 60;
// How many reminders may wait at once.
inline constexpr int kMaxScheduledNotifications = 64;

// Schedules it, and on completion calls `onScheduled` with nullopt, or with the error's text when
// it was refused: no permission (NotDetermined or Denied), an interval that is not a positive
// finite number (at least kMinimumRepeatSeconds when it repeats), no channel, or too many waiting.
void ScheduleNotification(LocalNotification notification,
                          std::function<void(std::optional<std::string> error)> onScheduled);

// Removes every reminder the app scheduled, in this run or an earlier one.
void CancelAllNotifications();

struct ScheduledNotification {
  LocalNotification notification;
  // Seconds since the Unix epoch when it was scheduled.
  double scheduledAt = 0;
};

// The reminders waiting, oldest first.
std::vector<ScheduledNotification> ScheduledNotifications();

// Where the reminders and the permission answer are kept: "reminders.json" in the data folder.
std::string RemindersFilePath();

}  // namespace native_services
