/*
 * Runs QNT_NotificationManager through whole app starts and checks what it cancels, asks and
 * schedules. Start builds a fresh world and manager, Press answers the permission alert, and
 * results are read from the captured trace, the logs and the native list of scheduled
 * notifications. That list and the player's answer outlive a Start, while trace and logs are
 * emptied by it, so one start can be compared with the next.
 */
#include "services/notifications/qnt_notification_manager.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "flow/trace_capture.h"
#include "foundation/shared_utils.h"
#include "packages/native_services/alert_dialog.h"
#include "packages/native_services/local_notifications.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

using native_services::ScheduledNotifications;

const std::vector<std::string> kMessages = {"The deer are back.", "Your rifle misses you.", "New tracks by the lake."};

class NotificationManagerTest : public test_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Application::SetHeadless(true);
    Start();
  }
  void TearDown() override {
    GameFixture::TearDown();
    engine::Application::SetHeadless(false);
  }

  // One app start: a fresh world on the same data folder, the manager created and started.
  void Start(double hours = 24) {
    // Logs and trace are emptied before the manager exists, so later counts cover this start only.
    // TimeValue and Messages must be set before the first frame, since the manager works from them
    // in the frames that follow.
    ResetRun();
    SharedUtils::EnableLogs = true;
    logs.clear();
    trace.Clear();
    manager = engine::GameObject::Create("NotificationManager")->AddComponent<QNT_NotificationManager>();
    manager->TimeValue = hours;
    manager->Messages = kMessages;
    Frames(3);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Press(const std::string& label) {
    ASSERT_TRUE(native_services::PressAlertButton(label));
    Frames(2);
  }
  std::vector<nlohmann::ordered_json> Notifications(const std::string& action) const {
    std::vector<nlohmann::ordered_json> found;
    for (auto& event : trace.Events("notification")) {
      if (event["action"] == action) found.push_back(event);
    }
    return found;
  }

  test_support::TraceCapture trace;
  QNT_NotificationManager* manager = nullptr;
};

TEST_F(NotificationManagerTest, AFirstStartAsksAndSchedulesTheDailyReminderOnceAccessIsGranted) {
  EXPECT_EQ(manager->Title, "Hunting Season");
  ASSERT_EQ(Notifications("cancelled").size(), 1u);
  // Asked first, then the scheduling that cannot succeed yet.
  auto open = native_services::CurrentAlert();
  ASSERT_TRUE(open);
  ASSERT_EQ(Notifications("failed").size(), 1u);
  EXPECT_TRUE(Logged(engine::LogLevel::Info,
                     "Request to schedule notification failed with error. Error: Notifications are not allowed"));
  EXPECT_TRUE(ScheduledNotifications().empty());

  Press("Allow");
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Quennet: Request for access finished."));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Quennet: Notification access status: Authorized"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Request to schedule notification finished successfully."));
  auto scheduled = Notifications("scheduled");
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0]["title"], "Hunting Season");
  EXPECT_EQ(scheduled[0]["channel"], "notification-default");
  // TimeValue is in hours and the interval in seconds, so 24 becomes 86400.
  EXPECT_EQ(scheduled[0]["interval"], 24 * 3600.0);
  EXPECT_EQ(scheduled[0]["repeats"], true);
  EXPECT_NE(std::find(kMessages.begin(), kMessages.end(), scheduled[0]["body"]), kMessages.end());
  ASSERT_EQ(ScheduledNotifications().size(), 1u);
}

TEST_F(NotificationManagerTest, TwoStartsInARowLeaveExactlyTheSecondStartsReminder) {
  Press("Allow");
  // Start empties the trace, so the cancelled event read next belongs to the second start, and its
  // count of 1 is the reminder left by the first. The survivor must carry the new interval, 12
  // hours or 43200 seconds.
  Start(12);
  EXPECT_EQ(Notifications("cancelled").at(0)["count"], 1);
  EXPECT_FALSE(native_services::CurrentAlert()) << "access was already granted";
  ASSERT_EQ(Notifications("scheduled").size(), 1u);
  auto left = ScheduledNotifications();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].notification.intervalSeconds, 12 * 3600.0);
  EXPECT_TRUE(left[0].notification.repeats);
}

TEST_F(NotificationManagerTest, DeniedAccessOnlyLogsTheFailureAtThisStartAndTheNext) {
  Press("Don't Allow");
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Notification access status: Denied"));
  EXPECT_TRUE(Notifications("scheduled").empty());

  Start();
  EXPECT_FALSE(native_services::CurrentAlert()) << "a refusal is not asked again";
  // One failure since the restart: with no alert to answer, no second attempt follows.
  EXPECT_EQ(Notifications("failed").size(), 1u);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "not allowed (permission Denied)"));
  EXPECT_TRUE(ScheduledNotifications().empty());
}

TEST_F(NotificationManagerTest, WithoutMessagesNothingIsScheduledAndTheFailureIsLogged) {
  // Access is granted first so that missing messages are the only reason left to fail. This also
  // schedules the first manager's reminder, so the empty list below shows that the new start
  // removed it.
  Press("Allow");
  ResetRun();
  SharedUtils::EnableLogs = true;
  logs.clear();
  auto* empty = engine::GameObject::Create("NotificationManager")->AddComponent<QNT_NotificationManager>();
  empty->Messages.clear();
  Frames(3);
  EXPECT_TRUE(ScheduledNotifications().empty());
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "failed with error. Error: no reminder messages."));
}

TEST_F(NotificationManagerTest, ASecondManagerDestroysItselfAndTheFirstStaysTheInstance) {
  auto* copy = engine::GameObject::Create("NotificationManager")->AddComponent<QNT_NotificationManager>();
  (void)copy;
  Frame();
  EXPECT_EQ(QNT_NotificationManager::Instance(), manager);
  EXPECT_EQ(engine::FindObjectsOfType<QNT_NotificationManager>().size(), 1u);
  // Still the single event from SetUp's start: the copy cancelled nothing before it went.
  EXPECT_EQ(Notifications("cancelled").size(), 1u);
}

TEST(ReminderMessagePick, EachOfThreeMessagesIsPickedWithEqualChance) {
  std::array<int, 3> picks{};
  constexpr int kDraws = 30000;
  // The seeds are fixed, so the counts are the same in every run. The standard deviation is
  // sqrt(30000 * 1/3 * 2/3), about 81.6, and five of them make about 408, hence the 410 below. An
  // index past 2 makes at() throw.
  for (uint64_t seed = 0; seed < kDraws; ++seed) ++picks.at(PickReminderMessage(3, seed * 7919 + 13));
  // Within five standard deviations of 10000 each.
  for (int count : picks) EXPECT_NEAR(count, kDraws / 3, 410);
  EXPECT_EQ(PickReminderMessage(1, 42), 0u);
}

}  // namespace
}  // namespace hunt
