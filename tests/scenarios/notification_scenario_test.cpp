// Reminders end to end: the first start asks for access and schedules the daily reminder once the
// player allows it; the next start on the same data folder cancels it and schedules its own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

// Keeps the actions in trace order, so comparing the whole list also catches an extra, missing or
// misplaced event.
std::vector<std::string> NotificationActions(const RunResult& run) {
  std::vector<std::string> actions;
  for (auto& event : run.Events("notification")) actions.push_back(event["action"]);
  return actions;
}

// Reads the file a run leaves in its data folder, so call it after RunGame and again after each
// further run.
Json Reminders(const TempFolder& data) { return Json::parse(ReadFile(data.File("reminders.json"))); }

// Both runs share one folder on purpose: the second start's behaviour rests on the permission and
// the reminder that the first one stored.
TEST(NotificationScenario, AReminderScheduledAfterPermissionIsCancelledAtTheNextStart) {
  TempFolder data;
  auto first = RunGame(data, {{"seconds", 4}, {"steps", {{{"at", 1}, {"alert", "Allow"}}}}});
  ASSERT_EQ(first.exit_status, 0) << first.stderr_text;
  auto dialog = first.Find("alert", "title", "Stay on the hunt");
  // ASSERT, because the next line dereferences the pointer.
  ASSERT_TRUE(dialog);
  EXPECT_EQ((*dialog)["buttons"], Json({"Allow", "Don't Allow", "Not Now"}));
  // Nothing to cancel; not yet allowed, so the first try fails; the grant schedules it.
  EXPECT_EQ(NotificationActions(first),
            (std::vector<std::string>{"cancelled", "permission", "requested", "failed", "permission", "scheduled"}));
  // Positions refer to the list just checked: 2 is "requested", and 4 is the second "permission",
  // the one that follows the player's answer.
  auto request = first.Events("notification")[2];
  EXPECT_EQ(request["options"], Json({"badge", "sound", "alert", "providesAppNotificationSettings"}));
  EXPECT_EQ(request["prePermissionDialog"], true);
  auto granted = first.Events("notification")[4];
  EXPECT_EQ(granted["status"], "Authorized");
  EXPECT_EQ(granted["asked"], true);
  EXPECT_GE(granted["t"].get<double>(), 1.0) << "granted before the player pressed Allow";
  auto scheduled = *first.Find("notification", "action", "scheduled");
  EXPECT_EQ(scheduled["title"], "Hunting Season");
  EXPECT_EQ(scheduled["channel"], "notification-default");
  // In seconds: 24 * 60 * 60 = 86400, one day.
  EXPECT_EQ(scheduled["interval"], 86400.0);
  EXPECT_EQ(scheduled["repeats"], true);
  EXPECT_TRUE(first.HasLog("info", "Notification access status: Authorized"));
  EXPECT_TRUE(first.HasLog("info", "Request to schedule notification finished successfully."));

  Json kept = Reminders(data);
  EXPECT_EQ(kept["permission"], "Authorized");
  ASSERT_EQ(kept["reminders"].size(), 1u);
  EXPECT_EQ(kept["reminders"][0]["body"], scheduled["body"]);
  double first_scheduled_at = kept["reminders"][0]["scheduled_at"];

  // No alert step is needed, as the stored grant means no dialog opens.
  auto second = RunGame(data, {{"seconds", 2}});
  ASSERT_EQ(second.exit_status, 0) << second.stderr_text;
  EXPECT_FALSE(second.Find("alert", "title", "Stay on the hunt")) << "access was granted before";
  EXPECT_EQ(NotificationActions(second), (std::vector<std::string>{"cancelled", "permission", "scheduled"}));
  // The count tells this cancellation from the first run's, which had nothing to remove: here it
  // is the one reminder left by the first start.
  EXPECT_EQ(second.Events("notification")[0]["count"], 1);
  kept = Reminders(data);
  // Still one entry after two starts, so the new reminder replaced the old one and was not added
  // beside it.
  ASSERT_EQ(kept["reminders"].size(), 1u);
  // Equal times pass too.
  EXPECT_GE(kept["reminders"][0]["scheduled_at"].get<double>(), first_scheduled_at);
}

// The wrong label at 1 s must leave the dialog open, because the step at 2 s answers that same
// dialog; the Denied status shows that it did.
TEST(NotificationScenario, AnAlertStepWithALabelNoDialogHasIsAWarningAndTheRunGoesOn) {
  TempFolder data;
  auto run = RunGame(
      data, {{"seconds", 4}, {"steps", {{{"at", 1}, {"alert", "Purchase"}}, {{"at", 2}, {"alert", "Don't Allow"}}}}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_TRUE(run.HasLog("warning", "Alert \"Stay on the hunt\" has no button \"Purchase\""));
  EXPECT_TRUE(run.Find("notification", "status", "Denied"));
  EXPECT_FALSE(run.Find("notification", "action", "scheduled"));
  // A refusal is stored just as a grant is, though nothing gets scheduled.
  EXPECT_EQ(Reminders(data)["permission"], "Denied");
  EXPECT_EQ((std::vector<std::string>{"SplashScreen", "MainMenu"}), run.Scenes());
}

}  // namespace
}  // namespace scenario_test
