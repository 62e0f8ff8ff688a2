#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance_registry.h"
#include "engine/core/object.h"
#include "packages/native_services/local_notifications.h"

namespace hunt {

// Brings players back: at every start it cancels the reminders scheduled before, makes sure the
// game may notify, and schedules one repeating reminder TimeValue hours away, titled with the
// product name and carrying one of Messages at random. It runs by itself from Start; the game
// never calls it. One persistent instance for the run.
class QNT_NotificationManager : public engine::Component {
 public:
  static QNT_NotificationManager* Instance() { return instance_.Get(); }

  // Hours from the start to the reminder, and between its repeats.
  double TimeValue = 24;
  // The product name once the manager has started; the reminder always carries the product name.
  std::string Title;
  // The candidate reminder texts; at least one is needed to schedule anything.
  std::vector<std::string> Messages;

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void UpdateTitleValue();
  void InitNotificationManager();
  void RequestNotificationPermission();
  void CreateAndScheduleNotification(double interval);
  // For a permission the player changes outside the game; the desktop has no such change.
  void OnPermissionStatusChange(native_services::NotificationPermissionStatus newStatus);

  static inline engine::RunLongRef<QNT_NotificationManager> instance_{"QNT_NotificationManager"};
};

// The message a scheduling picks from `count` candidates with a fresh generator seeded by `seed`:
// each of 0 .. count-1 equally likely. `count` must be at least 1.
size_t PickReminderMessage(size_t count, uint64_t seed);

}  // namespace hunt
