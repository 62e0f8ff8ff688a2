/*
 * Checks a click, traces its outcome, then performs it only if the check passed; callers get the
 * check's result.
 */
#include "engine/input/traced_click.h"

#include "engine/core/trace.h"

namespace engine {

ClickResult TracedClick(GameObject* target, std::string_view path) {
  ClickResult result = CheckClick(target);
  Trace::Emit("click", {{"path", path}, {"result", ToString(result)}});
  if (result == ClickResult::Ok) Click(target);
  return result;
}

}  // namespace engine
