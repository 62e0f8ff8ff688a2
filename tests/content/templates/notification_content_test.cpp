/*
 * Builds the notification manager from reminder data, shipped or overridden, and checks the values
 * that reach its public members. Each case goes through Create, which resets the run, installs any
 * override and only then creates the manager, so the override is in place when the data is needed.
 * Bad data is handled in two ways: a refused TimeValue becomes 24 with a warning, while a refused
 * message list leaves Messages empty with an error.
 */
#include "content/templates/notification_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "services/notifications/qnt_notification_manager.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kAsset = "Content/Notifications/Reminders";

class NotificationContentTest : public test_support::GameFixture {
 protected:
  QNT_NotificationManager& Create(const Json& override_members = Json::object()) {
    ResetRun();
    // Clears earlier entries so that a warning from the previous case in a loop cannot satisfy the
    // next one's check.
    logs.clear();
    // An empty object means the shipped asset is used.
    if (!override_members.empty()) engine::Resources::SetOverride(kAsset, override_members);
    content::CreateNotificationManager();
    auto* object = engine::GameObject::Find("NotificationManager");
    EXPECT_TRUE(object);
    return *object->GetComponent<QNT_NotificationManager>();
  }
};

TEST_F(NotificationContentTest, TheShippedRemindersAreADailyReminderWithSeveralMessages) {
  auto& manager = Create();
  EXPECT_EQ(manager.TimeValue, 24);
  EXPECT_GE(manager.Messages.size(), 3u);
  for (auto& message : manager.Messages) EXPECT_FALSE(message.empty());
  EXPECT_EQ(QNT_NotificationManager::Instance(), &manager);
}

TEST_F(NotificationContentTest, AuthoredValuesAreReadAndBadOnesAreLoggedAndLeftAtTheirDefaults) {
  auto& six = Create({{"TimeValue", 6.5}, {"Messages", {"Only one"}}});
  EXPECT_EQ(six.TimeValue, 6.5);
  EXPECT_EQ(six.Messages, (std::vector<std::string>{"Only one"}));

  // The text "24" would give 24 if it were converted too, so the warning is what shows it was
  // refused.
  for (const Json& time_value : {Json("24"), Json(0), Json(-3), Json(1e9), Json(nullptr)}) {
    SCOPED_TRACE(time_value.dump());
    EXPECT_EQ(Create({{"TimeValue", time_value}}).TimeValue, 24);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "TimeValue"));
  }
  // One empty entry rejects the whole list, so "fine" is dropped with it.
  for (const Json& messages : {Json::array(), Json({"fine", ""}), Json("one text"), Json({1, 2})}) {
    SCOPED_TRACE(messages.dump());
    EXPECT_TRUE(Create({{"Messages", messages}}).Messages.empty());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "no reminder messages"));
  }
}

}  // namespace
}  // namespace hunt
