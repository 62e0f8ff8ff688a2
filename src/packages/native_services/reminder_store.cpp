/*
 * Loads, saves and times the reminders kept in a JSON file. Reminders() reads the file on first
 * use and caches the state until the reset hook drops it; callers change that object in place and
 * then call SaveReminders. Due times are not stored but worked out from the scheduled time and
 * interval, on load and after each delivery. A record is accepted whole or not at all, and a file
 * that can be neither used nor moved aside turns saving off for the run.
 */
#include "packages/native_services/reminder_store.h"

#include <chrono>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/bounded_json.h"
#include "engine/core/debug.h"
#include "engine/core/files.h"
#include "engine/core/instance_registry.h"

namespace native_services::detail {
namespace {

using Json = nlohmann::ordered_json;

// Ten years: far beyond any reminder, short of overflowing a due time.
constexpr double kMaxIntervalSeconds = 10.0 * 365 * 24 * 3600;

// Empty means the file has not been read yet, which differs from a loaded state with no reminders.
std::optional<ReminderState>& Loaded() {
  static std::optional<ReminderState> state;
  return state;
}

const engine::ResetHook kForgetRemindersOnReset{"native_services reminders", [] { Loaded().reset(); }};

bool ReadNumber(const Json& object, const char* name, double& out) {
  auto found = object.find(name);
  if (found == object.end() || !found->is_number()) return false;
  out = found->get<double>();
  return std::isfinite(out);
}

bool ReadString(const Json& object, const char* name, std::string& out) {
  auto found = object.find(name);
  if (found == object.end() || !found->is_string()) return false;
  out = found->get<std::string>();
  return true;
}

// Checks each field and rejects the entry if one is missing, of the wrong type or out of range.
// Intervals may be at most 315,360,000 seconds.
std::optional<ScheduledNotification> ParseReminder(const Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  ScheduledNotification read;
  LocalNotification& n = read.notification;
  auto repeats = entry.find("repeats");
  // The order matters: `repeats` is compared with end() before it is dereferenced.
  bool ok = ReadString(entry, "channel", n.channel) && !n.channel.empty() && ReadString(entry, "title", n.title) &&
            ReadString(entry, "body", n.body) && ReadNumber(entry, "interval", n.intervalSeconds) &&
            n.intervalSeconds > 0 && n.intervalSeconds <= kMaxIntervalSeconds && repeats != entry.end() &&
            repeats->is_boolean() && ReadNumber(entry, "scheduled_at", read.scheduledAt) && read.scheduledAt >= 0;
  if (!ok) return std::nullopt;
  n.repeats = repeats->get<bool>();
  return read;
}

// The record in `text`, or nullopt with `error` set.
std::optional<ReminderState> Parse(std::string_view text, std::string& error) {
  auto parsed = engine::json::ParseBounded(text, error, 8);
  if (!parsed) return std::nullopt;
  if (!parsed->is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  ReminderState state;
  std::string permission;
  // A missing, non-string or unknown permission all end as nullopt and fail the whole record.
  auto status = ReadString(*parsed, "permission", permission) ? PermissionStatusFromString(permission) : std::nullopt;
  if (!status) {
    error = "no valid \"permission\"";
    return std::nullopt;
  }
  state.permission = *status;
  auto list = parsed->find("reminders");
  if (list == parsed->end() || !list->is_array() || list->size() > kMaxScheduledNotifications) {
    error = fmt::format("\"reminders\" is not a list of at most {}", kMaxScheduledNotifications);
    return std::nullopt;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    auto reminder = ParseReminder((*list)[i]);
    if (!reminder) {
      error = fmt::format("reminders[{}] is not a valid reminder", i);
      return std::nullopt;
    }
    // The due time is left empty here and filled in by Reminders(), which has the current time.
    state.reminders.push_back({*reminder, std::nullopt});
  }
  return state;
}

ReminderState Load() {
  std::string path = RemindersFilePath();
  auto read = engine::files::ReadBounded(path, kMaxRemindersFileBytes);
  // No file is the normal first start, so nothing is logged.
  if (read.status == engine::files::ReadStatus::Missing) return {};
  std::string error = read.error;
  if (read.status == engine::files::ReadStatus::Ok) {
    if (auto state = Parse(read.bytes, error)) return std::move(*state);
  }
  ReminderState fresh;
  // A file that was read and is no record (too large included) is kept aside, never lost; one that
  // could not be read at all is left where it is.
  bool damaged = read.status == engine::files::ReadStatus::Ok || read.status == engine::files::ReadStatus::TooLarge;
  if (damaged) {
    // If the move fails, control falls through to the unwritable case, so the damaged file is not
    // overwritten.
    if (auto aside = engine::files::MoveAside(path)) {
      engine::Debug::LogWarning(fmt::format("Reminders file {} is damaged ({}); moved it to {} and starting with none.",
                                            path, error, *aside));
      return fresh;
    }
  }
  // Makes SaveReminders return early; reminders then live in memory until the reset.
  fresh.writable = false;
  engine::Debug::LogError(fmt::format(
      "Reminders file {} cannot be used ({}); it is left alone and this run keeps no reminders.", path, error));
  return fresh;
}

// The keys must match those Parse and ParseReminder look up, or the next start rejects the file.
Json ToJson(const ReminderState& state) {
  Json reminders = Json::array();
  for (auto& reminder : state.reminders) {
    auto& n = reminder.scheduled.notification;
    reminders.push_back({{"channel", n.channel},
                         {"title", n.title},
                         {"body", n.body},
                         {"interval", n.intervalSeconds},
                         {"repeats", n.repeats},
                         {"scheduled_at", reminder.scheduled.scheduledAt}});
  }
  return {{"permission", ToString(state.permission)}, {"reminders", std::move(reminders)}};
}

}  // namespace

ReminderState& Reminders() {
  auto& loaded = Loaded();
  if (!loaded) {
    loaded = Load();
    double now = WallClockNow();
    // Must come before the erase below, which takes an empty due time to mean expired. The file is
    // not rewritten here; expired entries leave it with the next save.
    for (auto& reminder : loaded->reminders) reminder.nextDue = NextDeliveryAfter(reminder.scheduled, now);
    // A one-off whose time came while the game was closed is no longer waiting.
    std::erase_if(loaded->reminders, [](const Reminder& r) { return !r.nextDue; });
  }
  return *loaded;
}

void SaveReminders() {
  auto& state = Reminders();
  if (!state.writable) return;
  std::string path = RemindersFilePath();
  if (auto failure = engine::files::WriteAtomic(path, ToJson(state).dump(2) + "\n")) {
    engine::Debug::LogError(fmt::format("Cannot write the reminders file {}: {}", path, failure.message()));
  }
}

// Gives the first delivery strictly later than `after`, or nullopt for a one-off whose time has
// passed.
std::optional<double> NextDeliveryAfter(const ScheduledNotification& scheduled, double after) {
  double interval = scheduled.notification.intervalSeconds;
  double first = scheduled.scheduledAt + interval;
  if (first > after) return first;
  if (!scheduled.notification.repeats) return std::nullopt;
  // Deliveries missed while the game was not running are not made up.
  double periods = std::floor((after - scheduled.scheduledAt) / interval) + 1;
  double next = scheduled.scheduledAt + periods * interval;
  // Rounding in the division can leave `next` no later than `after`; one more interval moves it
  // past.
  return next > after ? next : next + interval;
}

void DeliverDue(double now, const std::function<void(const LocalNotification&)>& show) {
  auto& state = Reminders();
  bool dropped = false;
  for (auto& reminder : state.reminders) {
    if (!reminder.nextDue || *reminder.nextDue > now) continue;
    // Runs while the list is being walked, so `show` must not add or remove reminders.
    show(reminder.scheduled.notification);
    // Counted from `now`, so a repeating reminder that is several periods late is shown once.
    reminder.nextDue = NextDeliveryAfter(reminder.scheduled, now);
    dropped = dropped || !reminder.nextDue;
  }
  // A repeating reminder's new due time is not part of the file, so saving is needed just when a
  // one-off has gone.
  if (!dropped) return;
  std::erase_if(state.reminders, [](const Reminder& r) { return !r.nextDue; });
  SaveReminders();
}

// The system clock, not a steady one, because `scheduledAt` is saved and compared again in later
// runs.
double WallClockNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace native_services::detail
