/*
 * Traces a share request and settles it, at once when headless or by the outcome of the clipboard
 * copy, with both paths answering through the same posting wrapper.
 */
#include "packages/native_services/share_sheet.h"

#include <utility>

#include "engine/core/application.h"
#include "engine/core/trace.h"
#include "packages/native_services/clipboard.h"
#include "packages/native_services/main_thread_queue.h"

namespace native_services {

void ShareText(std::string subject, std::string text, std::function<void(ShareResult)> onComplete) {
  engine::Trace::Emit("share", {{"subject", subject}, {"text", text}});
  // The posted task holds its own copy of the callback, which therefore outlives this call; an
  // empty callback posts nothing.
  auto answer = [onComplete = std::move(onComplete)](ShareResult result) {
    if (onComplete) detail::PostAnswer([onComplete, result] { onComplete(result); });
  };
  if (engine::Application::isHeadless()) {
    answer(ShareResult::Done);
    return;
  }
  detail::CopyToClipboard(text, [answer](bool copied) { answer(copied ? ShareResult::Done : ShareResult::Failed); });
}

}  // namespace native_services
