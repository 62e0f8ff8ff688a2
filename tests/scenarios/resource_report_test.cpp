// The resource report of a long run (`--report-resources`): `resources` lines at the run's
// start, every 10 minutes of the run's clock and at its end, and none unless asked.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

constexpr double kPeriod = 600;
constexpr double kFrame = 1.0 / 60;

TEST(ResourceReport, ABotRunTracesStartPeriodicAndEndLinesWithSaneFigures) {
  TempFolder data;
  RunResult run = RunGame(data, WithoutServers({{"seconds", 2 * kPeriod + 10}}), {"--autoplay", "--report-resources"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  auto lines = run.Events("resources");
  ASSERT_EQ(lines.size(), 4u);
  const char* moments[] = {"start", "periodic", "periodic", "end"};
  const double times[] = {0, kPeriod, 2 * kPeriod, 2 * kPeriod + 10};
  for (size_t i = 0; i < lines.size(); ++i) {
    const Json& line = lines[i];
    SCOPED_TRACE(line.dump());
    EXPECT_EQ(line["moment"], moments[i]);
    EXPECT_LE(std::abs(line["rt"].get<double>() - times[i]), kFrame);
    EXPECT_GT(line["objects"].get<int64_t>(), 0);
    EXPECT_GE(line["components"].get<int64_t>(), line["objects"].get<int64_t>());
    EXPECT_GT(line["behaviours"].get<int64_t>(), 0);
    EXPECT_GT(line["rss_kb"].get<int64_t>(), 0);
    // A sanitizer's allocator leaves malloc's own figures empty.
    EXPECT_GE(line["heap_kb"].get<int64_t>(), 0);
    // Standard input, output and error at least, and the trace file.
    EXPECT_GT(line["fds"].get<int64_t>(), 2);
    EXPECT_GE(line["wall_seconds"].get<double>(), i == 0 ? 0 : lines[i - 1]["wall_seconds"].get<double>());
  }
  // The later lines see the menus and levels the bot opened, not the empty start.
  EXPECT_GT(lines[1]["objects"].get<int64_t>(), lines[0]["objects"].get<int64_t>());
}

TEST(ResourceReport, WithoutTheOptionTheTraceHasNoResourcesLines) {
  TempFolder data;
  RunResult run = RunGame(data, WithoutServers({{"seconds", 5}}), {"--autoplay"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_FALSE(run.trace.empty());
  EXPECT_TRUE(run.Events("resources").empty());
}

TEST(ResourceReport, AValueGivenToTheOptionMustBeABooleanElseStatusTwo) {
  TempFolder data;
  struct Case {
    std::string arg;
    int status;
  };
  const Case cases[] = {{"--report-resources=maybe", 2}, {"--report-resources=true", 0}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.arg);
    auto run = RunGameArgs({"--headless", "--seconds", "0.1", "--data-dir", data.path(), c.arg}, data.File("out.txt"));
    EXPECT_EQ(run.exit_status, c.status) << run.stderr_text;
    if (c.status == 2) {
      EXPECT_NE(run.stderr_text.find("--report-resources"), std::string::npos) << run.stderr_text;
    }
  }
}

}  // namespace
}  // namespace scenario_test
