/*
 * Replaces the earlier reminders with a new one each time the game starts. Start sets the title,
 * cancels what was scheduled, and asks for the notification settings; the rest happens in
 * callbacks, which schedule a reminder and, if the player was never asked, request permission. A
 * grant schedules again from the request's own callback. Callbacks that need the manager reach it
 * through a Ref and stop if it is gone.
 */
#include "services/notifications/qnt_notification_manager.h"

#include <bit>
#include <chrono>
#include <random>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/report_fields.h"
#include "engine/core/time.h"
#include "foundation/persistent_instance.h"
#include "foundation/shared_utils.h"

namespace hunt {
namespace {

using native_services::NotificationPermissionStatus;

constexpr double kSecondsPerHour = 3600;

// A fresh seed for each scheduling. Headless runs read the virtual clock, so a scenario picks the
// same message every run; a window run reads the real one.
uint64_t SchedulingSeed() {
  uint64_t seed = std::bit_cast<uint64_t>(engine::Time::realtimeAsDouble());
  if (!engine::Application::isHeadless()) {
    seed ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  // Multiplying spreads a small frame count over the high bits too, so nearby frames give very
  // different seeds. Frame 0 adds nothing.
  return seed ^ static_cast<uint64_t>(engine::Time::frameCount()) * 0x9E3779B97F4A7C15ull;
}

}  // namespace

size_t PickReminderMessage(size_t count, uint64_t seed) {
  std::mt19937_64 generator(seed);
  // Both bounds are included, so a count of 3 gives 0, 1 or 2. A count of 0 would wrap `count - 1`
  // to the largest size_t, which is why the caller checks for an empty list first.
  return std::uniform_int_distribution<size_t>(0, count - 1)(generator);
}

void QNT_NotificationManager::Awake() { ClaimPersistentInstance(instance_, this); }

void QNT_NotificationManager::Start() {
  UpdateTitleValue();
  InitNotificationManager();
}

void QNT_NotificationManager::UpdateTitleValue() { Title = engine::Application::productName(); }

void QNT_NotificationManager::InitNotificationManager() {
  // Reminders repeat, so without this each start would add another one to those still running.
  native_services::CancelAllNotifications();
  engine::Ref<QNT_NotificationManager> self(this);
  native_services::GetNotificationSettings([self](native_services::NotificationSettings settings) {
    auto* manager = self.Get();
    if (!manager) return;
    // This only starts the request; the line after it does not wait for the player's answer.
    if (settings.status == NotificationPermissionStatus::NotDetermined) manager->RequestNotificationPermission();
    // Also without access: that request fails and says so.
    manager->CreateAndScheduleNotification(manager->TimeValue * kSecondsPerHour);
  });
}

void QNT_NotificationManager::RequestNotificationPermission() {
  native_services::PermissionOptions options{.badge = true,
                                             .sound = true,
                                             .alert = true,
                                             .providesAppNotificationSettings = true,
                                             .prePermissionDialog = true};
  engine::Ref<QNT_NotificationManager> self(this);
  native_services::RequestNotificationPermission(options, [self](NotificationPermissionStatus status) {
    auto* manager = self.Get();
    if (!manager) return;
    SharedUtils::ShowMessage_QNT("Request for access finished.");
    SharedUtils::ShowMessage_QNT(fmt::format("Notification access status: {}", native_services::ToString(status)));
    // Any other status is reported in the messages above and schedules nothing here.
    if (status == NotificationPermissionStatus::Authorized) {
      manager->CreateAndScheduleNotification(manager->TimeValue * kSecondsPerHour);
    }
  });
}

// `interval` is in seconds: the default TimeValue of 24 arrives as 86400, and 0.5 would arrive as
// 1800.
void QNT_NotificationManager::CreateAndScheduleNotification(double interval) {
  // Guards the pick below, which needs at least one message to draw an index from.
  if (Messages.empty()) {
    SharedUtils::ShowMessage_QNT("Request to schedule notification failed with error. Error: no reminder messages.");
    return;
  }
  native_services::LocalNotification notification;
  notification.channel = std::string(native_services::kDefaultChannel);
  // Read afresh and not from Title, so changing Title does not change the reminder.
  notification.title = engine::Application::productName();
  notification.body = Messages[PickReminderMessage(Messages.size(), SchedulingSeed())];
  notification.intervalSeconds = interval;
  notification.repeats = true;
  // This callback captures nothing, so unlike the others it needs no check that the manager still
  // exists.
  native_services::ScheduleNotification(std::move(notification), [](std::optional<std::string> error) {
    if (!error) {
      SharedUtils::ShowMessage_QNT("Request to schedule notification finished successfully.");
    } else {
      SharedUtils::ShowMessage_QNT(
          fmt::format("Request to schedule notification failed with error. Error: {}", *error));
    }
  });
}

// Acts on a grant alone; a withdrawn permission changes nothing here.
void QNT_NotificationManager::OnPermissionStatusChange(NotificationPermissionStatus newStatus) {
  if (newStatus == NotificationPermissionStatus::Authorized) CreateAndScheduleNotification(TimeValue * kSecondsPerHour);
}

// The fields are ordered, so they are reported in the sequence written here.
void QNT_NotificationManager::Report(nlohmann::ordered_json& fields) const {
  fields["TimeValue"] = TimeValue;
  fields["Title"] = Title;
  fields["Messages"] = engine::ReportValue(Messages);
}

}  // namespace hunt
