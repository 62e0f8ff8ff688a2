#pragma once

#include <string_view>

namespace native_services::detail {

// Shows a notification through the desktop's notification service (libnotify). Only for the
// window build. A missing service or bus is logged (once per run) and answers false; never fatal.
bool ShowDesktopNotification(std::string_view title, std::string_view body);

}  // namespace native_services::detail
