/*
 * Follows a reminder from the permission request, through scheduling and the JSON file on disk, to
 * the moment it is due. Permission comes first, since scheduling without it is refused. Requests
 * answer through callbacks in a later frame, so the helpers make the call, step frames and hand
 * back what arrived. NextRun() on the same data folder acts as a restart and shows what was read
 * back from the file.
 */
#include "packages/native_services/local_notifications.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/bounded_json.h"
#include "engine/core/files.h"
#include "packages/native_services/alert_dialog.h"
#include "packages/native_services/native_services_fixture.h"
#include "packages/native_services/reminder_store.h"

namespace native_services::test {
namespace {

using Json = nlohmann::ordered_json;
using Status = NotificationPermissionStatus;

class LocalNotificationsTest : public NativeServicesTest {
 protected:
  PermissionOptions withDialog{.badge = true, .sound = true, .alert = true, .prePermissionDialog = true};

  // For requests that need no button press: the callback writes to a local of this function, so
  // the answer has to come within the frames Settle() runs.
  std::optional<Status> Request(PermissionOptions options) {
    std::optional<Status> answer;
    RequestNotificationPermission(options, [&](Status s) { answer = s; });
    return Settle(answer);
  }
  Status Settings() {
    std::optional<Status> status;
    GetNotificationSettings([&](NotificationSettings s) { status = s.status; });
    EXPECT_FALSE(status) << "answered inside the call";
    return *Settle(status);
  }
  // Grants the permission through the dialog, as a player would.
  void Grant() {
    std::optional<Status> answer;
    RequestNotificationPermission(withDialog, [&](Status s) { answer = s; });
    // The press has to come before Settle(), because the dialog holds the answer back until then.
    // A failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_TRUE(PressAlertButton("Allow"));
    ASSERT_EQ(Settle(answer), Status::Authorized);
  }
  // nullopt when accepted, else the error; answered in a later frame.
  std::optional<std::string> Schedule(LocalNotification n) {
    // The outer optional tells whether the callback ran, the inner one carries the error. An outer
    // value that holds nullopt therefore means the reminder was accepted.
    std::optional<std::optional<std::string>> answer;
    ScheduleNotification(std::move(n), [&](std::optional<std::string> error) { answer = std::move(error); });
    EXPECT_FALSE(answer) << "answered inside the call";
    Frame();
    EXPECT_TRUE(answer);
    return answer ? *answer : std::string("no answer");
  }
  // Taken by reference because the callback fills the variable while Frame() runs. An answer that
  // is already there costs no frame, and after three frames without one the result is nullopt.
  template <class T>
  std::optional<T> Settle(std::optional<T>& answer) {
    for (int i = 0; i < 3 && !answer; ++i) Frame();
    return answer;
  }
  static LocalNotification Daily(std::string body = "The deer are back.") {
    return {std::string(kDefaultChannel), "Hunting Season", std::move(body), 24 * 3600.0, true};
  }
  // A missing or unparsable file gives a null Json, so comparing one of its values with an
  // expected one fails instead of throwing.
  Json File() const {
    auto read = engine::files::ReadBounded(RemindersFilePath());
    std::string error;
    auto parsed = read ? engine::json::ParseBounded(read.bytes, error) : std::nullopt;
    return parsed ? *parsed : Json();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next run reads it.
  void WriteFile(const std::string& text) const { std::ofstream(RemindersFilePath()) << text; }
};

TEST_F(LocalNotificationsTest, ThePlayersAnswerInThePrePermissionDialogIsTheStatusAndIsRemembered) {
  struct Case {
    const char* button;
    Status answer;
  };
  for (auto [button, answer] : {Case{"Allow", Status::Authorized}, Case{"Don't Allow", Status::Denied},
                                Case{"Not Now", Status::NotDetermined}}) {
    SCOPED_TRACE(button);
    // Removed before the restart, so the run starts without the answer remembered from the case
    // before.
    std::filesystem::remove(RemindersFilePath());
    NextRun();
    EXPECT_EQ(Settings(), Status::NotDetermined);

    std::optional<Status> got;
    RequestNotificationPermission(withDialog, [&](Status s) { got = s; });
    auto open = CurrentAlert();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->buttons, (std::vector<std::string>{"Allow", "Don't Allow", "Not Now"}));
    Frames(2);
    EXPECT_FALSE(got) << "answered before the player did";
    ASSERT_TRUE(PressAlertButton(button));
    EXPECT_EQ(Settle(got), answer);
    auto permission = trace.Events("notification").back();
    EXPECT_EQ(permission["action"], "permission");
    EXPECT_EQ(permission["status"], ToString(answer));
    EXPECT_EQ(permission["asked"], true);

    // A later start knows the answer; an answered question is not asked again.
    NextRun();
    EXPECT_EQ(Settings(), answer);
    // "Not Now" leaves the status NotDetermined, which does not count as an answer, so only the
    // other two cases must go without a second dialog.
    if (answer != Status::NotDetermined) {
      EXPECT_EQ(Request(withDialog), answer);
      EXPECT_FALSE(CurrentAlert());
    }
    ASSERT_TRUE(!CurrentAlert() || PressAlertButton("Not Now"));
  }
}

TEST_F(LocalNotificationsTest, RequestsWhileTheDialogIsUpShareOneDialogAndOneAnswer) {
  std::vector<Status> answers;
  RequestNotificationPermission(withDialog, [&](Status s) { answers.push_back(s); });
  RequestNotificationPermission(withDialog, [&](Status s) { answers.push_back(s); });
  // One alert event and nothing waiting show that the second request joined the open dialog
  // instead of queueing its own. The single press then answers both callbacks.
  EXPECT_EQ(trace.Events("alert").size(), 1u);
  EXPECT_EQ(WaitingAlertCount(), 0);
  ASSERT_TRUE(PressAlertButton("Allow"));
  Frames(2);
  EXPECT_EQ(answers, (std::vector<Status>{Status::Authorized, Status::Authorized}));
}

TEST_F(LocalNotificationsTest, WithoutThePrePermissionDialogTheDesktopGrantsAtOnce) {
  // The options leave prePermissionDialog out, so the answer arrives without a button press and is
  // still written to the file.
  EXPECT_EQ(Request({.alert = true}), Status::Authorized);
  EXPECT_FALSE(CurrentAlert());
  EXPECT_EQ(File()["permission"], "Authorized");
}

TEST_F(LocalNotificationsTest, SchedulingNeedsPermissionAndIsRecordedAndKeptOnDisk) {
  auto refused = Schedule(Daily());
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find("not allowed (permission NotDetermined)"), std::string::npos);
  EXPECT_TRUE(ScheduledNotifications().empty());
  EXPECT_EQ(trace.Events("notification").back()["action"], "failed");

  Grant();
  // Drops the events of Grant(), so that the count below covers this one schedule.
  trace.Clear();
  EXPECT_EQ(Schedule(Daily("The deer are back.")), std::nullopt);
  auto events = trace.Events("notification");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["action"], "scheduled");
  EXPECT_EQ(events[0]["title"], "Hunting Season");
  EXPECT_EQ(events[0]["body"], "The deer are back.");
  EXPECT_EQ(events[0]["channel"], "notification-default");
  EXPECT_EQ(events[0]["interval"], 86400.0);
  EXPECT_EQ(events[0]["repeats"], true);

  Json file = File();
  ASSERT_EQ(file["reminders"].size(), 1u);
  EXPECT_EQ(file["reminders"][0]["body"], "The deer are back.");
  EXPECT_EQ(file["reminders"][0]["interval"], 86400.0);
  // The stored time is wall-clock time although the run itself uses a virtual clock; a minute of
  // slack covers a slow machine.
  EXPECT_NEAR(file["reminders"][0]["scheduled_at"].get<double>(), detail::WallClockNow(), 60);

  // The next start sees it and cancels it.
  NextRun();
  ASSERT_EQ(ScheduledNotifications().size(), 1u);
  EXPECT_EQ(ScheduledNotifications()[0].notification.body, "The deer are back.");
  trace.Clear();
  CancelAllNotifications();
  EXPECT_TRUE(ScheduledNotifications().empty());
  EXPECT_EQ(trace.Events("notification").at(0)["count"], 1);
  EXPECT_TRUE(File()["reminders"].empty());
  // A null Json would pass the empty check above too. This line shows that the file is still there
  // and that cancelling reminders kept the permission.
  EXPECT_EQ(File()["permission"], "Authorized");
}

TEST_F(LocalNotificationsTest, IntervalsChannelsAndCountsThePlatformsRefuse) {
  Grant();
  struct Case {
    double interval;
    bool repeats;
    bool accepted;
  };
  double inf = std::numeric_limits<double>::infinity();
  // Zero, negative, NaN and infinite intervals are refused. A repeating reminder also needs at
  // least 60 seconds, so 59.5 fails and 60 passes, while a one-off may come after 5.
  for (auto [interval, repeats, accepted] :
       {Case{0, false, false}, Case{-5, false, false}, Case{NAN, true, false}, Case{inf, false, false},
        Case{59.5, true, false}, Case{60, true, true}, Case{5, false, true}}) {
    SCOPED_TRACE(interval);
    LocalNotification n = Daily();
    n.intervalSeconds = interval;
    n.repeats = repeats;
    EXPECT_EQ(!Schedule(n).has_value(), accepted);
  }
  LocalNotification unnamed = Daily();
  unnamed.channel.clear();
  EXPECT_TRUE(Schedule(unnamed));

  // Clears the two reminders accepted above, so the loop fills the list from zero exactly to the
  // limit and the next one is the first too many.
  CancelAllNotifications();
  for (int i = 0; i < kMaxScheduledNotifications; ++i) ScheduleNotification(Daily(), nullptr);
  auto full = Schedule(Daily());
  ASSERT_TRUE(full);
  EXPECT_NE(full->find("already waiting"), std::string::npos);
  EXPECT_EQ(static_cast<int>(ScheduledNotifications().size()), kMaxScheduledNotifications);
}

TEST_F(LocalNotificationsTest, ADamagedRemindersFileIsMovedAsideAndTheRunStartsWithNone) {
  std::string valid_reminder =
      R"({"channel": "notification-default", "title": "T", "body": "B", "interval": 86400, "repeats": true,
          "scheduled_at": 1700000000})";
  std::string too_many = R"({"permission": "Authorized", "reminders": [)";
  // The <= makes one reminder more than the limit, each valid in itself, so only their number can
  // be at fault.
  for (int i = 0; i <= kMaxScheduledNotifications; ++i) too_many += (i ? "," : "") + valid_reminder;
  too_many += "]}";
  // The cases run from cut-off text and a wrong root type to an unknown permission name, a missing
  // list, bad entries, deep nesting and too many reminders. In the fifth, a good reminder stands
  // beside a bad one: the file is refused whole, not read in part.
  for (std::string damaged : {
           std::string("{\"permission\": \"Authorized\", \"remind"),
           std::string("[1, 2]"),
           std::string(R"({"permission": "Granted", "reminders": []})"),
           std::string(R"({"permission": "Authorized"})"),
           R"({"permission": "Authorized", "reminders": [)" + valid_reminder + R"(, {"title": "no channel"}]})",
           std::string(R"({"permission": "Authorized", "reminders": [{"channel": "c", "title": "T", "body": "B",
               "interval": -1, "repeats": true, "scheduled_at": 0}]})"),
           std::string(R"({"permission": "Authorized", "reminders": [[[[[[[[[[]]]]]]]]]]})"),
           too_many,
       }) {
    SCOPED_TRACE(damaged.substr(0, 80));
    // Also clears the copy set aside by the case before, so the .bad-1 read below belongs to this
    // case.
    for (auto& entry : std::filesystem::directory_iterator(data.path())) std::filesystem::remove(entry);
    WriteFile(damaged);
    logs.clear();
    NextRun();
    EXPECT_EQ(Settings(), Status::NotDetermined);
    EXPECT_TRUE(ScheduledNotifications().empty());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "is damaged"));
    // Kept beside, byte for byte; the next write makes a valid file.
    std::ifstream aside(RemindersFilePath() + ".bad-1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged);
    Grant();
    EXPECT_EQ(File()["permission"], "Authorized");
  }
}

TEST_F(LocalNotificationsTest, AFileThatCannotBeReadIsLeftAloneAndTheRunGoesOnWithoutKeeping) {
  // A directory in the file's place makes reading fail without any damaged content. It must then
  // not be moved aside, and the reminder accepted below lives in memory alone.
  std::filesystem::create_directory(RemindersFilePath());
  NextRun();
  Grant();
  EXPECT_EQ(Schedule(Daily()), std::nullopt);
  EXPECT_EQ(ScheduledNotifications().size(), 1u);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "it is left alone"));
  EXPECT_TRUE(std::filesystem::is_directory(RemindersFilePath()));
  EXPECT_FALSE(std::filesystem::exists(RemindersFilePath() + ".bad-1"));
}

TEST(ReminderDelivery, ARepeatingReminderIsDueEveryIntervalAndMissedDeliveriesAreNotMadeUp) {
  ScheduledNotification daily{{std::string(kDefaultChannel), "T", "B", 100, true}, 1000};
  // Deliveries fall at 1000 plus multiples of 100, and the result is strictly later than the time
  // given: 1100 gives 1200, not 1100. From 1550 the next is 1600, and those from 1200 to 1500 are
  // skipped.
  EXPECT_EQ(detail::NextDeliveryAfter(daily, 1000), 1100);
  EXPECT_EQ(detail::NextDeliveryAfter(daily, 1099.5), 1100);
  EXPECT_EQ(detail::NextDeliveryAfter(daily, 1100), 1200);
  EXPECT_EQ(detail::NextDeliveryAfter(daily, 1550), 1600);
  ScheduledNotification once{{std::string(kDefaultChannel), "T", "B", 100, false}, 1000};
  // A one-off has the single delivery at 1000 + 100, so from 1100 on there is none.
  EXPECT_EQ(detail::NextDeliveryAfter(once, 1050), 1100);
  EXPECT_EQ(detail::NextDeliveryAfter(once, 1100), std::nullopt);
}

TEST_F(LocalNotificationsTest, DueRemindersAreShownOnceEachTimeAndAShownOneOffIsDropped) {
  Grant();
  ScheduleNotification(Daily("daily"), nullptr);
  LocalNotification once = Daily("once");
  once.repeats = false;
  once.intervalSeconds = 3600;
  ScheduleNotification(once, nullptr);
  // Both reminders are stamped from the wall clock, the one-off perhaps a moment after the daily
  // one. The checks therefore stay a second clear of the due times, at 3599 and 3601 around 3600.
  double start = ScheduledNotifications()[0].scheduledAt;

  std::vector<std::string> shown;
  auto show = [&](const LocalNotification& n) { shown.push_back(n.body); };
  detail::DeliverDue(start + 3599, show);
  EXPECT_TRUE(shown.empty());
  detail::DeliverDue(start + 3601, show);
  detail::DeliverDue(start + 3700, show);
  EXPECT_EQ(shown, (std::vector<std::string>{"once"}));
  // The one-off left the file once shown, and the daily reminder remains.
  EXPECT_EQ(File()["reminders"].size(), 1u);
  // The daily reminder is due at 86400, so it shows at 86401, stays quiet at 86500 and shows again
  // at 172801, just past its second interval.
  detail::DeliverDue(start + 86401, show);
  detail::DeliverDue(start + 86500, show);
  detail::DeliverDue(start + 2 * 86400 + 1, show);
  EXPECT_EQ(shown, (std::vector<std::string>{"once", "daily", "daily"}));
}

}  // namespace
}  // namespace native_services::test
