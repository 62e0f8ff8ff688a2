#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/core_test_fixture.h"
#include "engine/core/files.h"

namespace engine::testing_core {
namespace {

namespace fs = std::filesystem;

class CoreOpenUrl : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    was_headless_ = Application::isHeadless();
    Application::SetHeadless(false);
  }
  void TearDown() override {
    Application::SetUrlOpener("xdg-open");
    Application::SetHeadless(was_headless_);
    CoreFixture::TearDown();
  }
  // Collects openers until none is left or ten seconds have passed.
  static void ReapAll() {
    for (int i = 0; i < 500 && Application::runningOpeners() > 0; ++i) {
      Application::ReapOpeners();
      if (Application::runningOpeners() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  test_support::TempFolder temp_;
  bool was_headless_ = false;
};

TEST_F(CoreOpenUrl, TheFrameDoesNotWaitForASlowOpener) {
  // A stand-in for a browser that takes its time: it holds until told to go (ten seconds at most),
  // then records the address it was given.
  std::string script = temp_ / "slow-opener";
  std::ofstream(script) << "#!/bin/sh\n"
                        << "i=0\n"
                        << "while [ ! -e '" << (temp_ / "go")
                        << "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
                        << "printf '%s' \"$1\" > '" << (temp_ / "opened") << "'\n";
  fs::permissions(script, fs::perms::owner_all);
  Application::SetUrlOpener(script);

  const std::string url = "HTTPS://hollowpine.example/games?id=3&ref=menu;x=$(id)";
  ASSERT_TRUE(Application::OpenURL(url));
  // Returned while the opener is still waiting for its go.
  EXPECT_EQ(Application::runningOpeners(), 1);
  EXPECT_FALSE(fs::exists(temp_ / "opened"));

  std::ofstream(temp_ / "go") << "";
  ReapAll();
  EXPECT_EQ(Application::runningOpeners(), 0);
  EXPECT_EQ(files::ReadAll(temp_ / "opened"), url);  // one argument, untouched by any shell
}

TEST_F(CoreOpenUrl, AnOpenerThatCannotStartIsReported) {
  Application::SetUrlOpener(temp_ / "no-such-opener");
  EXPECT_FALSE(Application::OpenURL("https://hollowpine.example/"));
  EXPECT_EQ(Application::runningOpeners(), 0);
  EXPECT_EQ(CountLogs(LogLevel::Warning, "Cannot start"), 1);
}

}  // namespace
}  // namespace engine::testing_core
