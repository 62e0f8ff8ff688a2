/*
 * Drives the on-disk event queue through overflow, damaged files and failed writes. Pushes are
 * saved as they happen, and a second queue opened on the same path shows what reached the disk. A
 * new queue reads nothing until Load is called.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/core/file_faults.h"
#include "engine/core/files.h"
#include "packages/analytics_sdk/analytics_fixture.h"
#include "packages/analytics_sdk/event_queue.h"

namespace analytics_sdk::test {
namespace {

using packages::analytics::EventQueue;
using Json = nlohmann::ordered_json;

Json Level(int n) {
  return Json{{"Event", "progression"}, {"Status", "start"}, {"Names", Json::array({std::to_string(n)})}};
}

using EventQueueTest = AnalyticsTest;

TEST_F(EventQueueTest, FullQueueDropsTheOldestWithOneLogLineAndKeepsTheRestOnDisk) {
  EventQueue queue(QueuePath(), 3);
  // With room for three, pushes 4, 5 and 6 each drop the oldest, leaving 4, 5 and 6. Three drops
  // in a row give one warning.
  for (int n = 1; n <= 6; ++n) queue.Push(Level(n));
  EXPECT_EQ(queue.size(), 3u);
  EXPECT_EQ(queue.Front(), Level(4));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);

  // A restart takes up what was left, in order.
  EventQueue again(QueuePath(), 3);
  again.Load();
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again.Front(), Level(4));
  again.PopFront();
  EXPECT_EQ(again.Front(), Level(5));

  // Room again, then full again: a new overflow says so again.
  again.Push(Level(7));
  // The queue holds 5, 6 and 7 here, so this push drops 5. The pop in between ended the first
  // overflow, which is why a second warning is due.
  again.Push(Level(8));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(EventQueueTest, AFileThatIsNotAQueueIsMovedAsideAndBadEventsAreSkipped) {
  // WriteAtomic's result tests true on failure, hence ASSERT_FALSE for a write that must succeed.
  ASSERT_FALSE(engine::files::WriteAtomic(QueuePath(), "[1, 2"));
  EventQueue broken(QueuePath());
  broken.Load();
  EXPECT_TRUE(broken.empty());
  EXPECT_FALSE(std::filesystem::exists(QueuePath()));
  // One entry left in the folder, under another name, means the unreadable file was kept and not
  // deleted.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 1) << "the moved-aside file";

  // The ad lacks its other members and \"text\" is no object, so two of the four are skipped and
  // levels 1 and 2 remain.
  Json mixed{{"Events", Json::array({Level(1), Json{{"Event", "ad"}}, "text", Level(2)})}};
  ASSERT_FALSE(engine::files::WriteAtomic(QueuePath(), mixed.dump()));
  EventQueue queue(QueuePath());
  queue.Load();
  EXPECT_EQ(queue.size(), 2u);
  EXPECT_TRUE(log.Mentions("skipped 2 malformed queued events"));
}

TEST_F(EventQueueTest, AFailedWriteKeepsTheEventsAndSaysSoOnceUntilWritingWorksAgain) {
  namespace faults = engine::files::faults;
  EventQueue queue(QueuePath());
  faults::FailNext(faults::Step::Open, ENOSPC);
  queue.Push(Level(1));
  // A fault covers one write only, and each push writes, so it is armed again.
  faults::FailNext(faults::Step::Open, ENOSPC);
  queue.Push(Level(2));
  faults::Clear();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_EQ(queue.size(), 2u);

  // The first write that succeeds logs the recovery and saves the whole queue, including the two
  // events whose own writes failed.
  queue.Push(Level(3));
  EXPECT_TRUE(log.Mentions("is written to"));
  EventQueue again(QueuePath());
  again.Load();
  EXPECT_EQ(again.size(), 3u);
}

}  // namespace
}  // namespace analytics_sdk::test
