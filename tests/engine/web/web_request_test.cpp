/*
 * Runs WebRequest against a real HTTP server on loopback and steps the engine frame by frame until
 * the request ends. The WebRequests fixture owns one TestServer per test, and RunUntilDone drives
 * the frames. The tests cover results and status codes, form encoding, the limits in WebLimits,
 * masking in the trace, resuming a coroutine, and what Abort or dropping the last handle does to
 * the callback.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/core/core_test_fixture.h"
#include "engine/core/routine.h"
#include "engine/web/test_server.h"
#include "engine/web/web_request.h"
#include "flow/trace_capture.h"

namespace engine::testing_web {
namespace {

using testing_core::CoreFixture;
using Result = WebRequest::Result;

// Short limits, so a test that waits for one costs about a second.
WebLimits Quick() {
  WebLimits limits;
  limits.connect_timeout = 1;
  limits.timeout = 1;
  limits.low_speed_seconds = 1;
  return limits;
}

// A loopback port nothing listens on.
int ClosedPort() {
  // The zeroed address leaves the port at 0, so bind picks a free one and getsockname reads back
  // which. The socket never listens and is closed before the port is returned, so a connection to
  // it is refused. The port is stored in network byte order, hence ntohs.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

class WebRequests : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The wait is set through a static call and so is not tied to one request. TearDown puts it
    // back to 0 for the tests that follow.
    WebRequest::SetNetworkWait(kFrame);
  }
  void TearDown() override {
    WebRequest::SetNetworkWait(0);
    CoreFixture::TearDown();
  }
  // Frames until `request` ends; the number of frames it took (at most 1000).
  int RunUntilDone(const WebRequest& request) {
    int frames = 0;
    // The cap turns a request that never ends into a failed expectation instead of a hung test
    // run.
    while (!request.IsDone() && frames < 1000) {
      Frame();
      ++frames;
    }
    return frames;
  }

  TestServer server_;
};

TEST_F(WebRequests, GetReturnsTheBodyAndParsesItsJson) {
  auto request = WebRequest::Get(server_.Url("/hello"));
  EXPECT_FALSE(request->IsDone());
  RunUntilDone(*request);
  ASSERT_EQ(request->result(), Result::Success) << request->error();
  EXPECT_EQ(request->responseCode(), 200);
  std::string error;
  auto parsed = request->ParseJson(error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ((*parsed)["greeting"], "hello");
  EXPECT_EQ(request->bytes().size(), request->text().size());
}

TEST_F(WebRequests, PostSendsFormFieldsExactly) {
  // "&", "=" and the space have a meaning of their own in a form body, so they arrive intact only
  // if they are encoded. The other two fields cover text outside ASCII and an empty value.
  WebRequest::Form form = {{"name", "a&b=c d"}, {"city", "Zürich ✓"}, {"empty", ""}};
  auto request = WebRequest::Post(server_.Url("/form"), form);
  RunUntilDone(*request);
  ASSERT_EQ(request->result(), Result::Success) << request->error();
  auto received = server_.Received();
  // The server keeps the parsed fields ordered by key, not in the order sent, so both lists are
  // sorted before they are compared.
  std::sort(received.begin(), received.end());
  std::sort(form.begin(), form.end());
  EXPECT_EQ(received, form);
}

TEST_F(WebRequests, FailuresEndWithTheirResultAndStatus) {
  struct Case {
    std::string url;
    Result result;
    long status;
  };
  std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
  // A 404 or 500 is an answer and gives ProtocolError. The closed port and the ftp address never
  // get an HTTP answer, so the status stays 0. The redirect to a file address was answered, so its
  // 302 is kept although the request ends as ConnectionError.
  for (const Case& c :
       {Case{server_.Url("/status/404"), Result::ProtocolError, 404},
        Case{server_.Url("/status/500"), Result::ProtocolError, 500}, Case{closed, Result::ConnectionError, 0},
        Case{server_.Url("/to-file"), Result::ConnectionError, 302},
        Case{"ftp://127.0.0.1/", Result::ConnectionError, 0}}) {
    auto request = WebRequest::Get(c.url, Quick());
    RunUntilDone(*request);
    EXPECT_EQ(request->result(), c.result) << c.url;
    EXPECT_EQ(request->responseCode(), c.status) << c.url;
    EXPECT_FALSE(request->error().empty()) << c.url;
  }
}

TEST_F(WebRequests, ASilentServerIsGivenUpAtTheTimeoutWhileFramesGoOn) {
  auto request = WebRequest::Get(server_.Url("/silent"), Quick());
  int frames = RunUntilDone(*request);
  EXPECT_EQ(request->result(), Result::ConnectionError);
  // A request that blocked the game loop for its one-second timeout would end after very few
  // frames.
  EXPECT_GT(frames, 5);  // the game kept stepping while it waited
  EXPECT_LT(frames, 1000);
}

TEST_F(WebRequests, ATrickleIsGivenUpByTheLowSpeedLimit) {
  WebLimits limits = Quick();
  // The server sends one byte about every second, so the connection is never quite silent.
  limits.timeout = 20;  // only the low-speed limit can end it in time
  auto request = WebRequest::Get(server_.Url("/trickle"), limits);
  RunUntilDone(*request);
  EXPECT_EQ(request->result(), Result::ConnectionError);
  EXPECT_NE(request->error().find("slow"), std::string::npos) << request->error();
}

TEST_F(WebRequests, ABodyOverTheCapIsRefused) {
  WebLimits limits = Quick();
  // The server answers with 5000 bytes, five times the cap.
  limits.max_bytes = 1000;
  auto request = WebRequest::Get(server_.Url("/big"), limits);
  RunUntilDone(*request);
  EXPECT_EQ(request->result(), Result::DataProcessingError);
  EXPECT_LE(request->text().size(), 1000u);
}

TEST_F(WebRequests, TraceShowsStartAndEndWithSecretsMasked) {
  test_support::TraceCapture trace;
  auto request = WebRequest::Post(server_.Url("/form"), {{"player", "p1"}, {"Signature", "s3cr3t"}, {"apiKey", "k"}});
  RunUntilDone(*request);
  auto started = trace.Events("http");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["method"], "POST");
  EXPECT_EQ(started[0]["form"]["player"], "p1");
  EXPECT_EQ(started[0]["form"]["Signature"], "***");
  EXPECT_EQ(started[0]["form"]["apiKey"], "***");
  auto ended = trace.Events("http_done");
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0]["url"], server_.Url("/form"));
  EXPECT_EQ(ended[0]["result"], "Success");
  EXPECT_EQ(ended[0]["status"], 200);
  // Searches the whole text of each event, so the secret is also found if it slips into another
  // field than the form.
  for (auto& event : trace.Events()) EXPECT_EQ(event.dump().find("s3cr3t"), std::string::npos);
}

class Fetcher : public Component {};

// The routine takes the shared_ptr by value, so its own frame keeps the request alive while it
// waits. resumed_at must outlive the routine, as it is written after the wait.
Routine AwaitRequest(std::shared_ptr<WebRequest> request, int* resumed_at) {
  co_await request;
  *resumed_at = static_cast<int>(Time::frameCount());
}

TEST_F(WebRequests, ARoutineResumesWhenItsRequestEnds) {
  auto* host = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
  auto request = WebRequest::Get(server_.Url("/hello"));
  int resumed_at = -1;
  host->StartCoroutine(AwaitRequest(request, &resumed_at));
  Frame();
  RunUntilDone(*request);
  int done_at = static_cast<int>(Time::frameCount());
  Frame();
  EXPECT_EQ(request->result(), Result::Success);
  // The routine may resume in the frame that ends the request or in the next one. If it never
  // resumes, the starting value of -1 fails here.
  EXPECT_GE(resumed_at, done_at);
  EXPECT_LE(resumed_at, done_at + 1);
}

TEST_F(WebRequests, AbortEndsTheRequestWithoutACallback) {
  auto request = WebRequest::Get(server_.Url("/silent"), Quick());
  bool called = false;
  request->OnDone([&](WebRequest&) { called = true; });
  Frame();
  request->Abort();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->result(), Result::ConnectionError);
  // Checked before another frame runs: Abort itself takes the request out of flight.
  EXPECT_EQ(WebRequest::InFlightCount(), 0);
  Frames(3);
  EXPECT_FALSE(called);
}

TEST_F(WebRequests, DroppingTheLastHandleAbortsAndNeverCallsBack) {
  bool called = false;
  {
    auto request = WebRequest::Get(server_.Url("/hello"));
    request->OnDone([&](WebRequest&) { called = true; });
    EXPECT_EQ(WebRequest::InFlightCount(), 1);
  }
  // The handle went out of scope without a frame in between, so dropping it is what ended the
  // request.
  EXPECT_EQ(WebRequest::InFlightCount(), 0);
  Frames(10);
  EXPECT_FALSE(called);
}

TEST_F(WebRequests, TheCallbackRunsOnceWhenTheRequestEnds) {
  int calls = 0;
  auto request = WebRequest::Get(server_.Url("/hello"));
  // Only a callback that sees Success is counted, so one made too early or after a failure leaves
  // the count at 0.
  request->OnDone([&](WebRequest& done) { calls += done.result() == Result::Success; });
  RunUntilDone(*request);
  Frames(2);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine::testing_web
