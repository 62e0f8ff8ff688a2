/*
 * Keeps one shared record of whether the SDK is up, whether it covers the game and whom to tell
 * about that. Init has to succeed before activation or covering has any effect, and a run reset
 * replaces the whole record, handler included.
 */
#include "packages/social_sdk/social_sdk.h"

#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"
#include "engine/core/trace.h"
#include "packages/social_sdk/social_settings.h"

namespace packages::social {
namespace {

struct State {
  bool initialized = false;
  bool covering = false;
  bool force_failure = false;
  SocialSdk::HideUnityDelegate on_hide_unity;
};

State state;
const engine::ResetHook kReset{"SocialSdk", [] { SocialSdk::ResetForRun(); }};

// Extra fields are written last, so one named "sdk" or "call" would replace the fixed value.
void TraceCall(const char* call, nlohmann::ordered_json extra = nlohmann::ordered_json::object()) {
  nlohmann::ordered_json fields{{"sdk", "social"}, {"call", call}};
  for (auto& [name, value] : extra.items()) fields[name] = value;
  engine::Trace::Emit("analytics", std::move(fields));
}

// The SDK telling the game whether it is shown; only on a change.
void SetCovering(bool covering) {
  // A cover before initialisation is not remembered, so it is not reported later either.
  if (!state.initialized || state.covering == covering) return;
  // Stored before the handler runs, so a handler that covers or uncovers again sees the new value.
  state.covering = covering;
  TraceCall(covering ? "cover" : "uncover");
  if (state.on_hide_unity) state.on_hide_unity(!covering);
}

}  // namespace

bool SocialSdk::IsInitialized() { return state.initialized; }

void SocialSdk::Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity) {
  if (state.initialized) return;
  const auto& settings = SocialSettings::Instance();
  // Only the first entry counts: an empty first id fails even when a second one is filled in.
  bool has_app_id = !settings.appIds.empty() && !settings.appIds.front().empty();
  state.initialized = has_app_id && !state.force_failure;
  // A forced failure is used up by this attempt, so the next one depends on the settings alone.
  state.force_failure = false;
  // A failed attempt drops the handler; a retry has to pass it again.
  if (state.initialized) state.on_hide_unity = std::move(onHideUnity);
  TraceCall("init", {{"result", state.initialized ? "ok" : "failed"}});
  if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() {
  if (!state.initialized) {
    engine::Debug::LogWarning("Social SDK: app activation before the SDK was initialised was ignored");
    return;
  }
  TraceCall("activate");
}

void SocialSdk::CoverGame() { SetCovering(true); }
void SocialSdk::UncoverGame() { SetCovering(false); }

void SocialSdk::ForceInitFailure(bool fail) { state.force_failure = fail; }

void SocialSdk::ResetForRun() { state = State{}; }

}  // namespace packages::social
