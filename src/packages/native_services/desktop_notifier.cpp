/*
 * Shows one notification through libnotify, starting the library on first use under the product's
 * name. Failing to start and failing to show share one flag, so the log gets a single line until
 * the reset hook clears it.
 */
#include "packages/native_services/desktop_notifier.h"

#include <libnotify/notify.h>

#include <string>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"

namespace native_services::detail {
namespace {

bool said_unavailable = false;
const engine::ResetHook kSayAgainOnReset{"native_services desktop notifier", [] { said_unavailable = false; }};

void SayUnavailable(std::string_view why) {
  if (said_unavailable) return;
  said_unavailable = true;
  engine::Debug::Log(fmt::format("Reminders: the desktop has no notification service to show them ({}).", why));
}

}  // namespace

bool ShowDesktopNotification(std::string_view title, std::string_view body) {
  if (!notify_is_initted() && !notify_init(engine::Application::productName().c_str())) {
    SayUnavailable("libnotify did not start");
    return false;
  }
  // A string_view need not end in a null, which the C calls rely on, so both are copied.
  std::string summary(title), text(body);
  NotifyNotification* notification = notify_notification_new(summary.c_str(), text.c_str(), nullptr);
  GError* error = nullptr;
  bool shown = notify_notification_show(notification, &error);
  if (!shown) SayUnavailable(error ? error->message : "unknown error");
  if (error) g_error_free(error);
  // Gives up the reference that notify_notification_new returned.
  g_object_unref(G_OBJECT(notification));
  return shown;
}

}  // namespace native_services::detail
