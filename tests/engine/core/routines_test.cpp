/*
 * Checks coroutines and delayed calls that belong to a component, by driving the game loop frame
 * by frame. A routine body runs inside StartCoroutine up to its first wait, and later frames
 * resume it when that wait is over. The tests watch this through counters, flags and a journal
 * handed to the routines as pointers, and through guard objects whose destructors show when a
 * routine's frame is destroyed. The second suite does the same for Invoke and InvokeRepeating,
 * which follow game time but are separate from the coroutines. What the pointers refer to has to
 * outlive the routines that use it.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/core_test_fixture.h"

namespace engine::testing_core {
namespace {

using Journal = std::vector<std::string>;

class Host : public Component {
 public:
  bool busy = false;
};

// Sets the flag when the routine's frame is destroyed.
struct SetOnExit {
  // Must stay valid until the routine's frame is gone, which can be later than the call that
  // stopped it.
  bool* flag;
  ~SetOnExit() { *flag = true; }
};

// Clears the owner's busy flag when the routine's frame is destroyed: touches the owner then.
struct BusyScope {
  // The destructor writes through this pointer, so the routine's frame has to be destroyed while
  // the component's memory is still there.
  Host* host;
  explicit BusyScope(Host* h) : host(h) { host->busy = true; }
  ~BusyScope() { host->busy = false; }
};

// Has no end of its own, so exited turns true only when someone destroys the suspended frame. The
// guard is a local of the body: if the body is not entered, the flag stays false.
Routine ForeverWithFlag(bool* exited, int* resumes) {
  SetOnExit guard{exited};
  for (;;) {
    co_await NextFrame{};
    ++*resumes;
  }
}

// Gives each test a host component that has already been through one frame, so the first frame a
// test runs is not the host's first.
class CoreRoutines : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    host_ = GameObject::Create("Host")->AddComponent<Host>();
    Frame();
  }
  Host* host_ = nullptr;
  Journal journal_;
};

TEST_F(CoreRoutines, WaitForSecondsFollowsGameTime) {
  Time::SetTimeScale(0.5f);
  double resumed_at = -1;
  // The pointer is a parameter, not a capture: a coroutine copies its parameters into its frame,
  // while captures stay in the lambda object and are lost with it.
  auto routine = [](double* at) -> Routine {
    co_await WaitForSeconds{1.0f};
    *at = Time::timeAsDouble();
  };
  double start_game = Time::timeAsDouble();
  double start_unscaled = Time::unscaledTimeAsDouble();
  // The limit of five unscaled seconds keeps a wait that does not end from hanging the test; the
  // assertion after it then fails.
  host_->StartCoroutine(routine(&resumed_at));
  while (resumed_at < 0 && Time::unscaledTimeAsDouble() - start_unscaled < 5) Frame();
  ASSERT_GE(resumed_at, 0);
  EXPECT_GE(resumed_at - start_game, 1.0);
  EXPECT_LT(resumed_at - start_game, 1.0 + kFrame);
  // At half speed one game second takes 1.0 / 0.5 = 2 unscaled seconds.
  EXPECT_NEAR(Time::unscaledTimeAsDouble() - start_unscaled, 2.0, 2 * kFrame);
}

TEST_F(CoreRoutines, WaitForSecondsRealtimeRunsWhileTimeStands) {
  Time::SetTimeScale(0);
  bool game_done = false, real_done = false;
  auto game_wait = [](bool* done) -> Routine {
    co_await WaitForSeconds{0.5f};
    *done = true;
  };
  auto real_wait = [](bool* done) -> Routine {
    co_await WaitForSecondsRealtime{1.0f};
    *done = true;
  };
  host_->StartCoroutine(game_wait(&game_done));
  host_->StartCoroutine(real_wait(&real_done));
  // The one-second wait must still hold after 59 frames and be over after 61, which leaves one
  // frame of room for rounding.
  Frames(59);
  EXPECT_FALSE(real_done);
  Frames(2);
  EXPECT_TRUE(real_done);
  // Game time stands still, so even the shorter game wait must not end, however many frames pass.
  Frames(120);
  EXPECT_FALSE(game_done);
}

TEST_F(CoreRoutines, NextFrameResumesOncePerFrame) {
  std::vector<int64_t> frames;
  auto routine = [](std::vector<int64_t>* seen) -> Routine {
    for (int i = 0; i < 3; ++i) {
      co_await NextFrame{};
      seen->push_back(Time::frameCount());
    }
  };
  int64_t now = Time::frameCount();
  host_->StartCoroutine(routine(&frames));
  Frames(5);
  // The body reaches its first wait inside StartCoroutine, in frame now, so the three resumes fall
  // in the next three frames. The last two of the five frames find the routine finished.
  EXPECT_EQ(frames, (std::vector<int64_t>{now + 1, now + 2, now + 3}));
}

TEST_F(CoreRoutines, WaitForFixedUpdateResumesInEachPhysicsStep) {
  int resumes = 0;
  bool always_in_step = true;
  auto routine = [](int* count, bool* in_step) -> Routine {
    for (;;) {
      co_await WaitForFixedUpdate{};
      ++*count;
      *in_step = *in_step && Time::inFixedTimeStep();
    }
  };
  host_->StartCoroutine(routine(&resumes, &always_in_step));
  Frame(0.1);  // five steps of 0.02
  EXPECT_EQ(resumes, 5);
  EXPECT_TRUE(always_in_step);
  // With the time scale at zero no physics step is due, so the count has to stay at five.
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(resumes, 5);
}

TEST_F(CoreRoutines, WaitUntilResumesOnTheFirstFrameThePredicateHolds) {
  int counter = 0;
  int64_t resumed_frame = -1;
  auto routine = [](int* value, int64_t* frame) -> Routine {
    co_await WaitUntil{[value] { return *value >= 3; }};
    *frame = Time::frameCount();
  };
  host_->StartCoroutine(routine(&counter, &resumed_frame));
  for (int i = 0; i < 5; ++i) {
    ++counter;
    Frame();
    if (counter < 3) {
      EXPECT_EQ(resumed_frame, -1);
    }
  }
  // The counter is raised before each frame and reaches 3 in the third of five passes, so the
  // resume lies two frames before the last one.
  EXPECT_EQ(resumed_frame, Time::frameCount() - 2);
}

TEST_F(CoreRoutines, AwaitingACompletableWaitsForItsEnd) {
  // A plain type with an IsDone method, held by shared pointer, is enough to be awaited. The
  // routine keeps its own share of it as a parameter.
  struct Download {
    bool done = false;
    bool IsDone() const { return done; }
  };
  auto download = std::make_shared<Download>();
  bool finished = false;
  auto routine = [](std::shared_ptr<Download> op, bool* done) -> Routine {
    co_await op;
    *done = true;
  };
  host_->StartCoroutine(routine(download, &finished));
  Frames(3);
  EXPECT_FALSE(finished);
  download->done = true;
  Frame();
  EXPECT_TRUE(finished);
}

TEST_F(CoreRoutines, AwaitingASceneLoadResumesOnceTheSceneIsActive) {
  SceneManager::Register("CoreRoutines.Lodge", [] { GameObject::Create("Lodge"); });
  // The load replaces the scene's objects, and the host has to survive it or its routine would end
  // before it could resume.
  DontDestroyOnLoad(&host_->gameObject());
  std::string scene_at_resume;
  bool unknown_passed = false;
  auto routine = [](std::string* scene, bool* unknown) -> Routine {
    co_await SceneManager::LoadSceneAsync("CoreRoutines.Lodge");
    *scene = SceneManager::activeSceneName();
    // A refused load gives no operation: nothing to wait for.
    co_await SceneManager::LoadSceneAsync("CoreRoutines.NoSuchScene");
    *unknown = true;
  };
  host_->StartCoroutine(routine(&scene_at_resume, &unknown_passed));
  Frames(10);
  EXPECT_EQ(scene_at_resume, "CoreRoutines.Lodge");
  EXPECT_TRUE(unknown_passed);
  EXPECT_EQ(CountLogs(LogLevel::Error, "CoreRoutines.NoSuchScene"), 1);
}

TEST_F(CoreRoutines, AwaitingARoutineRunsItToItsEndFirst) {
  auto child = [](Journal* journal) -> Routine {
    journal->push_back("child start");
    co_await NextFrame{};
    co_await NextFrame{};
    journal->push_back("child end");
  };
  // Finishes without waiting once, so the routine that awaits it goes on within the same call.
  auto instant = [](Journal* journal) -> Routine {
    journal->push_back("instant");
    co_return;
  };
  // The two inner lambdas are captures, so they live in this lambda object and not in the
  // routine's frame. That works because the object stays alive until the test ends, after the
  // routine has finished.
  auto parent = [child, instant](Journal* journal) -> Routine {
    journal->push_back("parent start");
    co_await instant(journal);
    journal->push_back("after instant");
    co_await child(journal);
    journal->push_back("parent end");
  };
  Coroutine handle = host_->StartCoroutine(parent(&journal_));
  // No frame has run yet: all four lines come from inside StartCoroutine, which returns when the
  // child reaches its first wait.
  EXPECT_EQ(journal_, (Journal{"parent start", "instant", "after instant", "child start"}));
  Frames(4);
  EXPECT_EQ(journal_, (Journal{"parent start", "instant", "after instant", "child start", "child end", "parent end"}));
  EXPECT_TRUE(handle.IsDone());
}

TEST_F(CoreRoutines, AwaitingACoroutineHandleEndsWhenItIsStopped) {
  bool exited = false;
  int resumes = 0;
  Coroutine running = host_->StartCoroutine(ForeverWithFlag(&exited, &resumes));
  auto waiter = [](Coroutine target, bool* done) -> Routine {
    co_await target;
    *done = true;
  };
  bool waiter_done = false;
  host_->StartCoroutine(waiter(running, &waiter_done));
  Frames(3);
  EXPECT_FALSE(waiter_done);
  EXPECT_FALSE(running.IsDone());
  // Stopping marks the handle as done at once, but the waiter finds out only in a later frame. The
  // three resumes are those of the three frames before the stop.
  host_->StopCoroutine(running);
  EXPECT_TRUE(running.IsDone());
  Frames(2);
  EXPECT_TRUE(waiter_done);
  EXPECT_TRUE(exited);
  EXPECT_EQ(resumes, 3);
}

TEST_F(CoreRoutines, StopCoroutineEndsOnlyThatRoutineAndDestroysItsLocals) {
  bool first_exited = false, second_exited = false;
  int first_resumes = 0, second_resumes = 0;
  Coroutine first = host_->StartCoroutine(ForeverWithFlag(&first_exited, &first_resumes));
  host_->StartCoroutine(ForeverWithFlag(&second_exited, &second_resumes));
  Frames(2);
  host_->StopCoroutine(first);
  host_->StopCoroutine(Coroutine{});  // an empty handle stops nothing
  // The flag is checked after one more frame, so the stopped routine's locals need not be
  // destroyed inside StopCoroutine itself.
  Frame();
  EXPECT_TRUE(first_exited);
  EXPECT_FALSE(second_exited);
  Frames(2);
  EXPECT_EQ(first_resumes, 2);
  // The second routine runs on through all frames: 2 before the stop, 1 after it and 2 more make
  // 5.
  EXPECT_EQ(second_resumes, 5);

  host_->StopAllCoroutines();
  Frame();
  EXPECT_TRUE(second_exited);
  EXPECT_EQ(second_resumes, 5);
}

TEST_F(CoreRoutines, StoppingARoutineStopsTheRoutineItAwaits) {
  bool child_exited = false;
  int child_resumes = 0;
  auto parent = [](bool* exited, int* resumes, Journal* journal) -> Routine {
    // The awaited routine has no handle of its own here; stopping the parent must reach it, and
    // the parent must not take the stop for a normal end and write its line.
    co_await ForeverWithFlag(exited, resumes);
    journal->push_back("parent resumed");
  };
  Coroutine handle = host_->StartCoroutine(parent(&child_exited, &child_resumes, &journal_));
  Frames(2);
  host_->StopCoroutine(handle);
  Frames(2);
  EXPECT_TRUE(child_exited);
  EXPECT_EQ(child_resumes, 2);
  EXPECT_TRUE(journal_.empty());
}

TEST_F(CoreRoutines, DestroyingTheOwnerEndsItsRoutinesAtTheEndOfThatFrame) {
  bool exited = false;
  int resumes = 0;
  auto busy_routine = [](Host* host) -> Routine {
    BusyScope scope(host);
    for (;;) co_await NextFrame{};
  };
  host_->StartCoroutine(ForeverWithFlag(&exited, &resumes));
  host_->StartCoroutine(busy_routine(host_));
  EXPECT_TRUE(host_->busy);
  Frames(2);
  // Destroy waits for the end of the frame, so the routine still resumes once in the next frame: 2
  // + 1 = 3.
  Destroy(&host_->gameObject());
  Frame();
  EXPECT_TRUE(exited);
  EXPECT_EQ(resumes, 3);
  Frames(2);
  EXPECT_EQ(resumes, 3);
}

TEST_F(CoreRoutines, RoutineMayDestroyItsOwnObjectOrStopItself) {
  auto self_destroying = [](Host* host, Journal* journal) -> Routine {
    co_await NextFrame{};
    // Destroys the owner while its routine is running. The body carries on to its next wait, so
    // the following line is still written, but it is not resumed after that.
    DestroyImmediate(&host->gameObject());
    journal->push_back("after destroy");
    co_await NextFrame{};
    journal->push_back("resumed after destroy");
  };
  host_->StartCoroutine(self_destroying(host_, &journal_));
  Frames(3);
  EXPECT_EQ(journal_, (Journal{"after destroy"}));

  auto* other = GameObject::Create("Other")->AddComponent<Host>();
  // The handle exists only once StartCoroutine has returned, so the routine reads it through this
  // holder after its first wait, when it has been filled in.
  struct Holder {
    Coroutine self;
  } holder;
  auto self_stopping = [](Host* host, Holder* h, Journal* journal) -> Routine {
    co_await NextFrame{};
    host->StopCoroutine(h->self);
    journal->push_back("stopped self");
    co_await NextFrame{};
    journal->push_back("resumed after stop");
  };
  auto stop_all = [](Host* host, Journal* journal) -> Routine {
    // Runs inside StartCoroutine, before that call has returned a handle, so the stop must also
    // take in a routine that is just starting.
    host->StopAllCoroutines();
    journal->push_back("stopped all");
    co_await NextFrame{};
    journal->push_back("resumed after stop all");
  };
  holder.self = other->StartCoroutine(self_stopping(other, &holder, &journal_));
  Frames(3);
  other->StartCoroutine(stop_all(other, &journal_));
  Frames(2);
  EXPECT_EQ(journal_, (Journal{"after destroy", "stopped self", "stopped all"}));
  EXPECT_TRUE(holder.self.IsDone());
}

TEST_F(CoreRoutines, ExceptionEndsTheRoutineWithALogLineAndTheGameGoesOn) {
  auto throws_at_once = []() -> Routine {
    throw std::runtime_error("no target");
    // Not reached, but it makes the lambda a coroutine. Without it the exception would leave the
    // plain call to the lambda before StartCoroutine was entered.
    co_return;
  };
  auto throws_later = [](int* resumes) -> Routine {
    co_await NextFrame{};
    ++*resumes;
    throw std::runtime_error("lost track");
  };
  auto bad_predicate = []() -> Routine {
    // Throws while the engine polls the condition, not while the body is running; the routine must
    // end in the same way.
    co_await WaitUntil{[]() -> bool { throw std::runtime_error("bad predicate"); }};
  };
  int resumes = 0, healthy_resumes = 0;
  bool healthy_exited = false;
  Coroutine first = host_->StartCoroutine(throws_at_once());
  Coroutine second = host_->StartCoroutine(throws_later(&resumes));
  Coroutine third = host_->StartCoroutine(bad_predicate());
  host_->StartCoroutine(ForeverWithFlag(&healthy_exited, &healthy_resumes));
  // The body threw inside StartCoroutine, so the handle is already done and the log line written
  // before any frame has run.
  EXPECT_TRUE(first.IsDone());
  EXPECT_EQ(CountLogs(LogLevel::Error, "Exception in routine of Host on 'Host': no target"), 1);
  Frames(4);
  EXPECT_EQ(resumes, 1);
  EXPECT_TRUE(second.IsDone());
  EXPECT_TRUE(third.IsDone());
  EXPECT_EQ(CountLogs(LogLevel::Error, "lost track"), 1);
  EXPECT_EQ(CountLogs(LogLevel::Error, "bad predicate"), 1);
  // One resume in each of the four frames: the failures beside it did not disturb the healthy
  // routine.
  EXPECT_EQ(healthy_resumes, 4);
}

TEST_F(CoreRoutines, StartingOnADestroyedComponentRunsNothing) {
  bool exited = false;
  int resumes = 0;
  auto* gone = GameObject::Create("Gone")->AddComponent<Host>();
  DestroyImmediate(gone);  // its memory lives until the end of the frame
  // The guard in the body would set exited when destroyed, so a flag that stays false proves the
  // body was not entered, not merely that it was cut short.
  Coroutine handle = gone->StartCoroutine(ForeverWithFlag(&exited, &resumes));
  EXPECT_TRUE(handle.IsDone());
  EXPECT_FALSE(exited);  // the body never began
  Frames(2);
  EXPECT_EQ(resumes, 0);
}

class CoreInvoke : public CoreRoutines {};

// A call with delay zero has its place in the frame between Update and LateUpdate. Update asks for
// it in a single frame only, the first one this test runs, since the fixture's SetUp has already
// run one.
TEST_F(CoreInvoke, DelayZeroRunsInTheSameFramesPassThenEveryRateSeconds) {
  class Caller : public Component {
   public:
    explicit Caller(Journal* journal) : journal_(journal) {}
    std::vector<double> times;

   protected:
    void Update() override {
      if (Time::frameCount() != 2) return;
      journal_->push_back("Update");
      InvokeRepeating(
          "Call",
          [this] {
            journal_->push_back("Invoke");
            times.push_back(Time::timeAsDouble());
          },
          0, 0.5f);
    }
    void LateUpdate() override {
      if (Time::frameCount() == 2) journal_->push_back("LateUpdate");
    }

   private:
    Journal* journal_;
  };

  auto* caller = GameObject::Create("Caller")->AddComponent<Caller>(&journal_);
  Frame();
  EXPECT_EQ(journal_, (Journal{"Update", "Invoke", "LateUpdate"}));
  double start = caller->times.front();
  // Calls are due 0, 0.5, 1.0, 1.5 and 2.0 seconds after the first, so 2.05 seconds hold five of
  // them.
  RunUntilGameTime(start + 2.05);
  ASSERT_EQ(caller->times.size(), 5u);
  for (size_t i = 0; i < caller->times.size(); ++i) {
    // Due times are counted from the first call, not from the one before, so a delay that added up
    // from call to call would soon exceed the one frame allowed.
    double due = start + 0.5 * static_cast<double>(i);
    EXPECT_GE(caller->times[i], due - 1e-9) << i;
    EXPECT_LT(caller->times[i], due + kFrame) << i;
  }
}

TEST_F(CoreInvoke, InvokesFollowGameTimeAndOutliveStoppedRoutines) {
  int once = 0, repeats = 0;
  host_->Invoke(
      "Once", [&] { ++once; }, 1.0f);
  host_->InvokeRepeating(
      "Repeat", [&] { ++repeats; }, 0.25f, 0.25f);
  EXPECT_TRUE(host_->IsInvoking("Once"));
  EXPECT_TRUE(host_->IsInvoking("Repeat"));
  EXPECT_FALSE(host_->IsInvoking("Other"));
  // Ends coroutines only; both pending calls must survive it.
  host_->StopAllCoroutines();

  Time::SetTimeScale(0);
  Frames(120);
  EXPECT_EQ(once + repeats, 0);
  Time::SetTimeScale(1);
  double start = Time::timeAsDouble();
  // In just over one second the single call comes at 1.0 and the repeating one at 0.25, 0.5, 0.75
  // and 1.0. The extra 0.01 lets the frame at the one-second mark run.
  RunUntilGameTime(start + 1.01);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeats, 4);
  EXPECT_FALSE(host_->IsInvoking("Once"));
  EXPECT_TRUE(host_->IsInvoking("Repeat"));

  host_->CancelInvoke("Repeat");
  EXPECT_FALSE(host_->IsInvoking("Repeat"));
  RunUntilGameTime(start + 2);
  EXPECT_EQ(repeats, 4);
}

TEST_F(CoreInvoke, CancelByNameLeavesOthersAndDestructionCancelsAll) {
  int a = 0, b = 0;
  host_->InvokeRepeating(
      "A", [&] { ++a; }, 0, 0.1f);
  host_->InvokeRepeating(
      "B", [&] { ++b; }, 0, 0.1f);
  Frame();
  host_->CancelInvoke("A");
  RunUntilGameTime(Time::timeAsDouble() + 0.5);
  // The one call came in the frame before the cancel.
  EXPECT_EQ(a, 1);
  EXPECT_GT(b, 3);
  Destroy(host_);
  Frame();
  // Read after the frame in which the host is destroyed, because B may still run during that
  // frame.
  int b_after = b;
  Frames(30);
  EXPECT_EQ(b, b_after);

  auto* other = GameObject::Create("Other")->AddComponent<Host>();
  other->InvokeRepeating(
      "A", [&] { ++a; }, 0, 0.1f);
  other->Invoke(
      "B", [&] { ++b; }, 0);
  // Without a name it cancels every pending call of the component. No frame has run since they
  // were set up, so even those with delay zero must not have happened.
  other->CancelInvoke();
  EXPECT_FALSE(other->IsInvoking("A"));
  Frames(10);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, b_after);
}

TEST_F(CoreInvoke, FailingOrRefusedInvokesAreLogged) {
  int calls = 0;
  host_->InvokeRepeating(
      "Explode",
      [&] {
        ++calls;
        throw std::runtime_error("jammed");
      },
      0, 0.5f);
  // A repeat rate of zero is refused outright, without even the first call. It shares the counter
  // with the other one, so a stray call would show below.
  host_->InvokeRepeating(
      "Never", [&] { ++calls; }, 0, 0);
  EXPECT_EQ(CountLogs(LogLevel::Error, "repeat rate must be positive"), 1);
  EXPECT_FALSE(host_->IsInvoking("Never"));
  RunUntilGameTime(Time::timeAsDouble() + 1.01);
  // An exception does not end the repetition: calls at 0, 0.5 and 1.0 seconds all happen, and each
  // logs its own line.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(CountLogs(LogLevel::Error, "Exception in Explode of Host on 'Host': jammed"), 3);
}

}  // namespace
}  // namespace engine::testing_core
