/*
 * Thins the bot's per-frame decisions down to the trace lines worth reading. Note and Act share
 * the last key and the last emit time, so a one-off act also holds back an identical note that
 * follows it within the second.
 */
#include "app/autoplay/decision_trace.h"

#include "engine/core/time.h"
#include "engine/core/trace.h"

namespace hunt::app::autoplay {

namespace {

constexpr double kRepeatSeconds = 1.0;

}  // namespace

void DecisionTrace::Note(const Decision& decision) {
  std::string key = decision.goal + '\n' + decision.target + '\n' + decision.why;
  double now = engine::Time::realtimeAsDouble();
  if (key == last_key_ && now - last_emit_ < kRepeatSeconds) return;
  bool changed = key != last_key_;
  // Stored before the empty-input check, though only a changed key alters it; a changed decision
  // is emitted at once, even without input.
  last_key_ = std::move(key);
  // An unchanged decision is repeated only when its input moved on.
  if (!changed && decision.input.empty()) return;
  Emit(decision);
}

void DecisionTrace::Act(const Decision& decision) {
  last_key_ = decision.goal + '\n' + decision.target + '\n' + decision.why;
  Emit(decision);
}

void DecisionTrace::Emit(const Decision& decision) {
  last_emit_ = engine::Time::realtimeAsDouble();
  engine::Trace::Emit(
      "bot", {{"goal", decision.goal}, {"target", decision.target}, {"why", decision.why}, {"input", decision.input}});
}

}  // namespace hunt::app::autoplay
