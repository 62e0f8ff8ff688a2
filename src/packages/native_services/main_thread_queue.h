#pragma once

#include <functional>

namespace native_services::detail {

// Runs `answer` on the main thread at the start of the next frame (the input phase), the way a
// platform service answers: never inside the call that asked. Answers run in the order posted;
// one posted while answers run waits for the frame after. A throwing answer is logged.
void PostAnswer(std::function<void()> answer);

// Answers posted and not yet run.
int PendingAnswerCount();

}  // namespace native_services::detail
