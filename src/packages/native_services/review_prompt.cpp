/*
 * Puts up an in-game rating dialog, with one flag shared by the request, both dialog answers and
 * the run reset, so a second request cannot stack another dialog.
 */
#include "packages/native_services/review_prompt.h"

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"
#include "engine/core/trace.h"
#include "packages/native_services/alert_dialog.h"

namespace native_services {
namespace {

// As on the phones, asking again while the prompt is up shows no second one.
bool prompt_up = false;
// A run that ends with the dialog still up gets no answer from it; without this the next run's
// requests would all be refused.
const engine::ResetHook kClosedOnReset{"native_services review prompt", [] { prompt_up = false; }};

}  // namespace

void RequestStoreReview() {
  engine::Trace::Emit("review", {{"shown", !prompt_up}});
  if (prompt_up) return;
  prompt_up = true;
  auto product = engine::Application::productName();
  ShowAlert(fmt::format("Enjoying {}?", product), "Tell other hunters what you think: rate the game in its store.",
            {{"Rate",
              [] {
                // Each of the two answers has to clear the flag, or no later request could show
                // the dialog.
                prompt_up = false;
                engine::Debug::Log("Review prompt: the player chose to rate the game.");
              }}},
            "Not Now", [] { prompt_up = false; });
}

}  // namespace native_services
