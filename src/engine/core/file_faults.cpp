/*
 * Keeps one slot per file step and tells the file layer when a step is to fail. An armed failure
 * fires once and then disarms itself.
 */
#include "engine/core/file_faults.h"

#include <array>
#include <cerrno>
#include <cstddef>

namespace engine::files::faults {
namespace {

struct Armed {
  bool armed = false;
  int skip = 0;
  int error_number = 0;
};

constexpr std::size_t kStepCount = static_cast<std::size_t>(Step::Read) + 1;

std::array<Armed, kStepCount>& Table() {
  static std::array<Armed, kStepCount> table;
  return table;
}

// Lets the common path skip the table look-up.
bool any_armed = false;

}  // namespace

void FailNext(Step step, int error_number, int skip) {
  Table()[static_cast<std::size_t>(step)] = {true, skip, error_number};
  any_armed = true;
}

void Clear() {
  Table() = {};
  any_armed = false;
}

bool ShouldFail(Step step) {
  if (!any_armed) return false;
  auto& slot = Table()[static_cast<std::size_t>(step)];
  if (!slot.armed) return false;
  // With skip 2, two calls count it down to 0 and pass, and the third fails.
  if (slot.skip > 0) {
    --slot.skip;
    return false;
  }
  slot.armed = false;
  // Callers read errno just as they would after a real failed system call.
  errno = slot.error_number;
  return true;
}

}  // namespace engine::files::faults
