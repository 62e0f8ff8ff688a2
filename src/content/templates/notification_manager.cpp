/*
 * Creates the reminder manager and lays the asset's content over the component's own defaults. The
 * component is added first, then ReadContent replaces just the fields whose values pass its
 * checks, so a bad asset still leaves a usable object.
 */
#include "content/templates/notification_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/scenes/game_play/content_reader.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "services/notifications/qnt_notification_manager.h"

namespace hunt::content {
namespace {

constexpr const char* kRemindersAsset = "Content/Notifications/Reminders";
// A repeating reminder needs a minute at least; a year is beyond any sensible reminder.
constexpr double kMinHours = 1.0 / 60;
constexpr double kMaxHours = 365.0 * 24;

void ReadContent(QNT_NotificationManager& manager) {
  auto asset = LoadContentAsset(kRemindersAsset);
  ContentReader data(asset, kRemindersAsset);
  if (auto found = asset.find("TimeValue"); found != asset.end()) {
    // Any other kind becomes NAN, which isfinite refuses, so a wrong kind and an out-of-range
    // number share one log line. A value of 0.5 passes as half an hour; 0 is refused.
    double hours = found->is_number() ? found->get<double>() : NAN;
    if (std::isfinite(hours) && hours >= kMinHours && hours <= kMaxHours) {
      manager.TimeValue = hours;
    } else {
      data.LogWrongKind("TimeValue", fmt::format("a number of hours from {} to {}", kMinHours, kMaxHours));
    }
  }
  // Read into a local list first, so that one empty text rejects the whole list without touching
  // the manager's.
  std::vector<std::string> messages;
  if (data.Read("Messages", messages)) {
    if (!messages.empty() && std::none_of(messages.begin(), messages.end(), [](auto& m) { return m.empty(); })) {
      manager.Messages = std::move(messages);
    } else {
      data.LogWrongKind("Messages", "a list of at least one non-empty text");
    }
  }
  // Tests the manager rather than the asset, so an absent list is reported as well as a rejected
  // one.
  if (manager.Messages.empty()) {
    engine::Debug::LogError(fmt::format("{}: no reminder messages; no reminder will be scheduled", kRemindersAsset));
  }
}

}  // namespace

void CreateNotificationManager() {
  auto* manager = engine::GameObject::Create("NotificationManager")->AddComponent<QNT_NotificationManager>();
  ReadContent(*manager);
}

}  // namespace hunt::content
