#pragma once

namespace hunt::content {

// Creates the run-long "NotificationManager" with its reminder content from
// "Content/Notifications/Reminders": {"TimeValue": hours, "Messages": [text, ...]}. A TimeValue
// that is not a number of hours from one minute to a year, or a message list that is not a list
// of non-empty texts, is logged and left at its default (24 hours; no messages, so nothing is
// scheduled).
void CreateNotificationManager();

}  // namespace hunt::content
