/*
 * Sends the trace into streams held in memory and reads it back as one JSON object per line.
 * CoreTrace turns headless mode on for each test and restores it afterwards. A test opens a
 * stream, causes events, and closes the trace before it reads the text, since events are buffered
 * until a flush.
 */
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "engine/core/core_test_fixture.h"
#include "engine/core/trace.h"

namespace engine::testing_core {
namespace {

using Json = nlohmann::ordered_json;

std::vector<Json> Lines(const std::string& text) {
  std::vector<Json> events;
  std::istringstream in(text);
  // Json::parse throws on a malformed or empty line, so a damaged trace fails the test.
  for (std::string line; std::getline(in, line);) events.push_back(Json::parse(line));
  return events;
}

class CoreTrace : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    was_headless_ = Application::isHeadless();
    Application::SetHeadless(true);
  }
  void TearDown() override {
    Trace::Close();
    Application::SetHeadless(was_headless_);
    CoreFixture::TearDown();
  }
  bool was_headless_ = false;
};

// The game's one caller of the system browser is still to come; its trace is settled here.
TEST_F(CoreTrace, OnlyALinkThatOpensIsTracedAsOpened) {
  std::stringstream out;
  Trace::OpenStream(out);
  EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
  EXPECT_FALSE(Application::OpenURL("-https://example.com"));
  EXPECT_TRUE(Application::OpenURL("HTTPS://example.com/store"));
  Trace::Close();

  std::vector<std::string> opened;
  for (auto& event : Lines(out.str())) {
    // Other kinds of event may share the trace, so the lines are filtered by "ev".
    if (event["ev"] == "open_url") opened.push_back(event["url"]);
  }
  // The URL is traced as it was given, with its capitals.
  EXPECT_EQ(opened, std::vector<std::string>{"HTTPS://example.com/store"});
}

// A stream buffer that takes nothing, as a full device does.
class FullDevice : public std::streambuf {
 protected:
  // Both overrides are needed: single characters arrive here and blocks arrive in xsputn. Either
  // refusal puts the stream into a failed state.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(CoreTrace, FailedWriteStopsTheTraceAndIsKeptUntilTheNextOpen) {
  FullDevice full;
  std::ostream stream(&full);
  Trace::OpenStream(stream);
  Trace::Emit("scene", {{"name", "MainMenu"}});
  EXPECT_TRUE(Trace::Enabled());  // buffered until the frame ends
  EXPECT_FALSE(Trace::Flush());
  EXPECT_FALSE(Trace::Enabled());
  Trace::Close();
  ASSERT_TRUE(Trace::WriteError().has_value());

  std::stringstream good;
  Trace::OpenStream(good);
  // Opening a stream clears the old error before anything is written.
  EXPECT_FALSE(Trace::WriteError().has_value());
  Trace::Emit("quit");
  Trace::Close();
  // The first line is "quit", so the lost "scene" event was not carried over to the new stream.
  EXPECT_EQ(Lines(good.str()).at(0)["ev"], "quit");
}

}  // namespace
}  // namespace engine::testing_core
