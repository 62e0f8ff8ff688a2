#pragma once

#include <string_view>

// Two tiers of error in the engine and the game:
//
// - A recoverable misuse (a bad argument, a call at the wrong time, something missing that the
//   caller could have checked) logs an error naming the source line and leaves the call with a safe
//   result; the game goes on:
//     HUNT_FAIL_IF(condition, message);          // logs "file:line: message", then `return;`
//     HUNT_FAIL_IF_V(condition, value, message); // the same, then `return value;`
//   `message` is anything that converts to std::string_view (a literal, a fmt::format result) and
//   is only evaluated when the condition holds.
//
// - A programmer's bug the code cannot go on from (a broken invariant, an empty Ref dereferenced):
//     HUNT_ASSERT(condition);
//   aborts, naming the file, line and condition, in builds without NDEBUG. Release builds compile
//   it out and do not evaluate the condition, so it must have no side effect.

namespace engine::detail {

// Logs "file:line: message" as an error (the file from its src/ or tests/ folder on).
void ReportFailedCheck(const char* file, int line, std::string_view message);
[[noreturn]] void FailAssertion(const char* file, int line, const char* condition);

}  // namespace engine::detail

#define HUNT_FAIL_IF(condition, message)                                  \
  do {                                                                    \
    if (condition) [[unlikely]] {                                         \
      ::engine::detail::ReportFailedCheck(__FILE__, __LINE__, (message)); \
      return;                                                             \
    }                                                                     \
  } while (false)

#define HUNT_FAIL_IF_V(condition, value, message)                         \
  do {                                                                    \
    if (condition) [[unlikely]] {                                         \
      ::engine::detail::ReportFailedCheck(__FILE__, __LINE__, (message)); \
      return value;                                                       \
    }                                                                     \
  } while (false)

#ifdef NDEBUG
#define HUNT_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#else
#define HUNT_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::engine::detail::FailAssertion(__FILE__, __LINE__, #condition))
#endif
