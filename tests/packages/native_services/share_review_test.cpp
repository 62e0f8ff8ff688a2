/*
 * Tests sharing a text and asking for a store review. A headless share is recorded and answered
 * Done, while on the desktop the text is piped into a clipboard program whose outcome decides the
 * answer. Small shell scripts take that program's place, so the result can be chosen and the input
 * read back. The review prompt uses the shared alert dialog and is answered by pressing its
 * buttons.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "packages/native_services/alert_dialog.h"
#include "packages/native_services/clipboard.h"
#include "packages/native_services/native_services_fixture.h"
#include "packages/native_services/review_prompt.h"
#include "packages/native_services/share_sheet.h"

namespace native_services::test {
namespace {

class ShareSheetTest : public NativeServicesTest {
 protected:
  void TearDown() override {
    // The program is set through a free function and not held by the fixture, so a script chosen
    // by one test would otherwise carry over to the next.
    detail::SetClipboardProgram("");
    NativeServicesTest::TearDown();
  }

  // Shares and runs frames until the answer, at most a few seconds of real waiting for the copier.
  std::optional<ShareResult> Share(const std::string& text, int max_frames = 600) {
    std::optional<ShareResult> result;
    ShareText("Hunting Season", text, [&](ShareResult r) { result = r; });
    EXPECT_FALSE(result) << "answered inside the call";
    for (int i = 0; i < max_frames && !result; ++i) {
      Frame();
      // The copier is a real process that the virtual clock does not wait for, so each frame gives
      // it 5 ms of real time: 600 frames come to about 3 seconds at most.
      if (!result) usleep(5000);
    }
    return result;
  }

  // A stand-in copier: a script that keeps what it reads on standard input, or fails.
  std::string Copier(const std::string& body) {
    std::string path = data / "copier.sh";
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    // The script is started as a program, so its owner needs the execute bit.
    chmod(path.c_str(), 0700);
    return path;
  }
  std::string Read(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(ShareSheetTest, HeadlessRecordsTheShareAndAnswersDoneInALaterFrame) {
  auto result = Share("Hunting Season\n Get this game now , It is awesome !");
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, ShareResult::Done);
  auto events = trace.Events("share");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["subject"], "Hunting Season");
  EXPECT_EQ(events[0]["text"], "Hunting Season\n Get this game now , It is awesome !");
}

TEST_F(ShareSheetTest, OnTheDesktopTheTextGoesToTheClipboardProgramsInputUntouched) {
  // SetUp() made the run headless, and a headless share would not reach the copier.
  engine::Application::SetHeadless(false);
  std::string kept = data / "clipboard.txt";
  detail::SetClipboardProgram(Copier("cat > '" + kept + "'"));
  // Quotes, a semicolon and a command substitution reach the copier as plain text.
  std::string text = "Hunting Season\n Get it now ; $(touch owned) 'quoted' \"too\"";
  auto result = Share(text);
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, ShareResult::Done);
  EXPECT_EQ(Read(kept), text);
  EXPECT_FALSE(std::ifstream(data / "owned").good());
}

TEST_F(ShareSheetTest, ACopierThatFailsOrCannotStartAndAnOverlongTextAnswerFailed) {
  engine::Application::SetHeadless(false);
  // The script reads all its input before it exits with 1, so the failure comes from the exit
  // status and not from a pipe closed early.
  detail::SetClipboardProgram(Copier("cat > /dev/null; exit 1"));
  EXPECT_EQ(Share("text"), ShareResult::Failed);

  detail::SetClipboardProgram(data / "no-such-copier");
  EXPECT_EQ(Share("text"), ShareResult::Failed);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "cannot start"));

  detail::SetClipboardProgram(Copier("cat > /dev/null"));
  // This copier accepts any input, so the refusal comes from the size limit itself: one byte over
  // fails, exactly the limit passes.
  EXPECT_EQ(Share(std::string(detail::kMaxClipboardBytes + 1, 'x')), ShareResult::Failed);
  EXPECT_EQ(Share(std::string(detail::kMaxClipboardBytes, 'x')), ShareResult::Done);
}

TEST_F(NativeServicesTest, TheReviewPromptIsRecordedAndShownAsOneInGameDialogAtATime) {
  RequestStoreReview();
  RequestStoreReview();
  auto requests = trace.Events("review");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["shown"], true);
  // The second request is recorded but opens nothing, and it is not queued either, as the waiting
  // count of 0 below shows.
  EXPECT_EQ(requests[1]["shown"], false);
  auto open = CurrentAlert();
  ASSERT_TRUE(open);
  EXPECT_EQ(open->buttons, (std::vector<std::string>{"Rate", "Not Now"}));
  EXPECT_EQ(WaitingAlertCount(), 0);
  ASSERT_TRUE(PressAlertButton("Rate"));
  Frame();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "chose to rate"));

  // Answered, it may be asked for again.
  RequestStoreReview();
  ASSERT_TRUE(PressAlertButton("Not Now"));
  Frame();
  RequestStoreReview();
  EXPECT_EQ(trace.Events("review").back()["shown"], true);
  EXPECT_TRUE(CurrentAlert());
}

}  // namespace
}  // namespace native_services::test
