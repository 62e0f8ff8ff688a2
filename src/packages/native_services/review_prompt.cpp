#include "packages/native_services/review_prompt.h"

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/trace.h"
#include "packages/native_services/alert_dialog.h"

namespace native_services {

void RequestStoreReview() {
  engine::Trace::Emit("review");
  auto product = engine::Application::productName();
  ShowAlert(fmt::format("Enjoying {}?", product), "Tell other hunters what you think: rate the game in its store.",
            {{"Rate", [] { engine::Debug::Log("Review prompt: the player chose to rate the game."); }}}, "Not Now");
}

}  // namespace native_services
