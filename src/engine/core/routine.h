#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class Routine;

// What a routine can wait for (`co_await WaitForSeconds{3};`).
struct WaitForSeconds {  // game time: slows with the time scale
  float seconds;
};
struct WaitForSecondsRealtime {  // real time: unaffected by the time scale
  float seconds;
};
struct NextFrame {};           // resume in the next frame's routine pass
struct WaitForFixedUpdate {};  // resume after the next physics step
struct WaitUntil {             // resume on the first frame the predicate holds
  // A constructor, not an aggregate: GCC 12 destroys an aggregate-initialised co_await operand
  // twice when a routine waiting on it is destroyed (a double free of a predicate stored on the
  // heap).
  template <class Predicate>
  requires std::is_constructible_v<std::function<bool()>, Predicate> WaitUntil(Predicate condition)
      : predicate(std::move(condition)) {}
  std::function<bool()> predicate;
};

// Anything held by shared_ptr that reports completion (scene loads, web requests, downloads).
template <class T>
concept Completable = requires(const T& t) {
  { t.IsDone() } -> std::convertible_to<bool>;
};

namespace detail {

struct WaitState {
  enum class Kind : uint8_t { None, NextFrame, GameTime, RealTime, FixedUpdate, Condition };
  Kind kind = Kind::None;
  double until = 0;
  int64_t frame = 0;
  std::function<bool()> condition;
};

struct RoutineStatus {
  bool done = false;
};

}  // namespace detail

// A handle to a running routine, for StopCoroutine and for waiting on it.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<const detail::RoutineStatus> status) : status_(std::move(status)) {}
  // True once the routine has finished or was stopped (or for an empty handle).
  bool IsDone() const { return !status_ || status_->done; }
  bool operator==(const Coroutine& other) const { return status_ == other.status_; }
  const detail::RoutineStatus* id() const { return status_.get(); }

 private:
  std::shared_ptr<const detail::RoutineStatus> status_;
};

// A timed sequence: a C++20 coroutine started on a component with StartCoroutine. It runs at once
// up to its first co_await, then resumes in the frame's routine pass when what it waits for is
// there. It ends when it returns, when stopped, or when its component is destroyed. An exception
// ends the routine with a logged error; the game goes on.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  class ChildAwaiter {
   public:
    explicit ChildAwaiter(Coroutine child) : child_(std::move(child)) {}
    bool await_ready() const noexcept { return child_.IsDone(); }
    void await_suspend(Handle waiting) noexcept;
    void await_resume() const noexcept {}

   private:
    Coroutine child_;
  };

  struct promise_type {
    detail::WaitState wait;
    std::exception_ptr error;
    Component* owner = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitForFixedUpdate);
    std::suspend_always await_transform(WaitUntil w);
    template <Completable T>
    std::suspend_always await_transform(std::shared_ptr<T> operation) {
      wait.kind = detail::WaitState::Kind::Condition;
      // No operation (a refused load) is nothing to wait for.
      wait.condition = [operation = std::move(operation)] { return !operation || operation->IsDone(); };
      return {};
    }
    // Awaiting another routine starts it on the same component and waits for its end.
    ChildAwaiter await_transform(Routine child);
    ChildAwaiter await_transform(Coroutine running) { return ChildAwaiter(std::move(running)); }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

}  // namespace engine
