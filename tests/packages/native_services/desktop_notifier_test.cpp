/*
 * Checks that a desktop notification fails softly when the session bus cannot be reached: both
 * calls return false, and only the first failure is logged.
 */
#include "packages/native_services/desktop_notifier.h"

#include <stdlib.h>

#include <optional>
#include <string>

#include "packages/native_services/native_services_fixture.h"

namespace native_services::test {
namespace {

// A desktop without a notification service: the session bus points nowhere.
TEST_F(NativeServicesTest, WithoutANotificationServiceAReminderIsOneLogLineAndTheGameGoesOn) {
  const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied into a string before the variable changes, because the pointer from getenv may not keep
  // the old value after setenv.
  std::optional<std::string> saved = bus ? std::optional<std::string>(bus) : std::nullopt;
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + data.File("no-bus")).c_str(), 1);
  EXPECT_FALSE(detail::ShowDesktopNotification("Hunting Season", "The deer are back."));
  EXPECT_FALSE(detail::ShowDesktopNotification("Hunting Season", "Your rifle misses you."));
  int lines = 0;
  for (auto& line : logs) lines += line.text.find("no notification service") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // A variable that was unset is removed again, so later tests in this process find the
  // environment as it was.
  saved ? setenv("DBUS_SESSION_BUS_ADDRESS", saved->c_str(), 1) : unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace native_services::test
