#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "packages/native_services/local_notifications.h"

namespace native_services::detail {

// A waiting reminder and, in this run, when it is next shown (nullopt: not any more).
struct Reminder {
  ScheduledNotification scheduled;
  std::optional<double> nextDue;
};

struct ReminderState {
  NotificationPermissionStatus permission = NotificationPermissionStatus::NotDetermined;
  std::vector<Reminder> reminders;
  // False when the file is there but could not be read: it is left alone and nothing is written.
  bool writable = true;
};

inline constexpr size_t kMaxRemindersFileBytes = 256u << 10;

// The state of this run, read from the data folder on first use. A file that is not a valid
// record is moved aside (logged) and the run starts with none; a file that cannot be read is left
// alone and the run goes on without keeping its changes, saying so.
ReminderState& Reminders();

// Writes the state to the data folder; a failure is logged and the run goes on.
void SaveReminders();

// When `scheduled` is next due strictly after `after` (Unix seconds), or nullopt when it never is
// again (a one-off already past).
std::optional<double> NextDeliveryAfter(const ScheduledNotification& scheduled, double after);

// Shows every reminder due at `now` through `show`, moves repeating ones to their next time and
// drops (and saves away) one-offs that were shown.
void DeliverDue(double now, const std::function<void(const LocalNotification&)>& show);

// Seconds since the Unix epoch, from the system's wall clock: reminders outlive the run.
double WallClockNow();

}  // namespace native_services::detail
