/*
 * Plays keyframed clips on child transforms, blending those that overlap by weight. Play,
 * CrossFade and PlayQueued only change the states' time, weight and fade settings; the work
 * happens in LateUpdate. There each enabled state is advanced, collecting events and clip ends as
 * notices, then Sample mixes the states into one pose per transform. Finished Once clips are
 * switched off next, a queued clip may start, and the notices go out last, when no loop over the
 * states is running that a callback could upset.
 */
#include "engine/animation/animation.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// A loop far shorter than a frame reports at most this many ends per frame.
constexpr int kMaxCyclesPerFrame = 16;

template <class T>
bool InTimeOrder(const std::vector<Keyframe<T>>& keys) {
  // Equal times pass, so two keys at one time can make a jump. The binary search in the clip's
  // Sample relies on this order.
  return std::is_sorted(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

// The clip time a state poses at.
float LocalTime(const AnimationState& state) {
  double length = state.length();
  double t = state.time();
  if (state.wrapMode == WrapMode::Loop) {
    // A loop's time grows without limit and goes below 0 when played backwards: with length 1, 2.3
    // poses at 0.3 and -0.3 at 0.7.
    double local = std::fmod(t, length);
    return static_cast<float>(local < 0 ? local + length : local);
  }
  return static_cast<float>(std::clamp(t, 0.0, length));
}

// Accumulates the weighted channels of one transform over the playing states.
struct Blend {
  Transform* target = nullptr;
  Vector3 position;
  float position_weight = 0;
  // Starts at all zeros, not at identity, because it is a running sum that Apply normalizes.
  Quaternion rotation{0, 0, 0, 0};
  Quaternion first_rotation;
  float rotation_weight = 0;
  Vector3 scale;
  float scale_weight = 0;

  void AddRotation(Quaternion q, float w) {
    // The first rotation added sets the hemisphere that later ones are flipped into.
    if (rotation_weight == 0) first_rotation = q;
    float dot = q.x * first_rotation.x + q.y * first_rotation.y + q.z * first_rotation.z + q.w * first_rotation.w;
    float s = dot < 0 ? -w : w;  // keep to one hemisphere so opposite signs do not cancel
    rotation = {rotation.x + q.x * s, rotation.y + q.y * s, rotation.z + q.z * s, rotation.w + q.w * s};
    rotation_weight += w;
  }

  void Apply() const {
    // Dividing by the summed weight means weights need not add up to 1: 0.2 and 0.6 mix as 1/4 and
    // 3/4, and a clip alone at 0.2 still poses in full.
    if (position_weight > 0) target->localPosition = position * (1.0f / position_weight);
    if (scale_weight > 0) target->localScale = scale * (1.0f / scale_weight);
    if (rotation_weight > 0) {
      const Quaternion& q = rotation;
      float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
      // Rotations that cancel out to zero length have no direction, so the transform keeps the
      // rotation it had.
      if (length > 0) target->localRotation = {q.x / length, q.y / length, q.z / length, q.w / length};
    }
  }
};

}  // namespace

// An event or a clip's end, delivered after the frame's poses are set.
struct Animation::Notice {
  bool is_end = false;
  std::string name;  // the clip (an end) or the function (an event)
  MessageArg argument;
};

void AnimationState::SetTime(float seconds) {
  if (!std::isfinite(seconds)) return;
  time_ = seconds;
  // Moving back before the end lets the clip report its end again.
  if (seconds < length()) end_reported_ = false;
}

float AnimationState::normalizedTime() const { return static_cast<float>(time_ / length()); }

void AnimationState::SetNormalizedTime(float normalized) { SetTime(normalized * length()); }

AnimationState* Animation::Find(std::string_view name) {
  for (auto& state : states_) {
    if (state.name() == name) return &state;
  }
  return nullptr;
}

AnimationState* Animation::State(std::string_view name) { return Find(name); }

const AnimationState* Animation::State(std::string_view name) const { return const_cast<Animation*>(this)->Find(name); }

const AnimationClip* Animation::GetClip(std::string_view name) const {
  const AnimationState* state = State(name);
  return state ? &state->clip() : nullptr;
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
  auto refuse = [&](std::string_view why) {
    Debug::LogError(
        fmt::format("Animation on '{}': clip '{}' refused: {}.", gameObject().Path(), clip ? clip->name : "", why));
  };
  // The checks come before any change, so a refused clip leaves a playing one of the same name
  // untouched.
  if (!clip || clip->name.empty()) return refuse("it has no name");
  // The length is a divisor in normalizedTime and in the loop arithmetic.
  if (!std::isfinite(clip->length) || clip->length <= 0) return refuse("its length must be above 0");
  for (const auto& curve : clip->curves) {
    if (!InTimeOrder(curve.position) || !InTimeOrder(curve.rotation) || !InTimeOrder(curve.scale)) {
      return refuse(fmt::format("the keys of '{}' are not in time order", curve.path));
    }
  }
  AnimationState* state = Find(clip->name);
  if (!state) state = &states_.emplace_back();
  // A replaced clip reuses its state object, so pointers from State stay valid, but the old time,
  // weight and bound targets do not fit the new curves and are cleared.
  Halt(*state);
  state->wrapMode = clip->wrapMode;
  state->speed = 1;
  state->bound_ = false;
  state->targets_.clear();
  state->clip_ = std::move(clip);
  if (default_clip_.empty()) default_clip_ = state->name();
}

void Animation::RemoveClip(std::string_view name) {
  auto it = std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s.name() == name; });
  if (it == states_.end()) return;
  states_.erase(it);
  if (default_clip_ == name) default_clip_ = states_.empty() ? std::string() : states_.front().name();
}

void Animation::SetClip(std::string_view name) {
  if (!Find(name)) {
    Debug::LogWarning(fmt::format("Animation on '{}': no clip '{}' to make the default.", gameObject().Path(), name));
    return;
  }
  default_clip_ = std::string(name);
}

void Animation::Restart(AnimationState& state) {
  // Backward play begins at the clip's end and runs toward 0.
  state.time_ = state.speed < 0 ? state.length() : 0;
  state.enabled_ = true;
  state.fresh_ = true;
  state.end_reported_ = false;
}

void Animation::Halt(AnimationState& state) {
  // Only the playback is reset; no transform is written, so the parts stay as last posed.
  state.enabled_ = false;
  state.time_ = 0;
  state.weight_ = 0;
  state.target_weight_ = 0;
  state.fade_rate_ = 0;
  state.stop_when_faded_ = false;
  state.fresh_ = false;
  state.end_reported_ = false;
}

bool Animation::Play() { return !default_clip_.empty() && Play(default_clip_); }

bool Animation::Play(std::string_view name) {
  AnimationState* state = Find(name);
  if (!state) {
    Debug::LogWarning(fmt::format("Animation on '{}': Play: no clip '{}'.", gameObject().Path(), name));
    return false;
  }
  for (auto& other : states_) {
    if (&other != state) Halt(other);
  }
  // Only a Once clip counts as finished. A ClampForever clip past its end is still enabled, so
  // playing it again goes on instead of starting over.
  bool finished = state->wrapMode == WrapMode::Once && state->end_reported_;
  if (!state->enabled_ || finished) Restart(*state);
  state->weight_ = 1;
  state->target_weight_ = 1;
  state->fade_rate_ = 0;
  state->stop_when_faded_ = false;
  return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
  AnimationState* state = Find(name);
  if (!state) {
    Debug::LogWarning(fmt::format("Animation on '{}': CrossFade: no clip '{}'.", gameObject().Path(), name));
    return;
  }
  // Written as a negation so that NaN also falls through to an immediate Play.
  if (!(fadeLength > 0) || !std::isfinite(fadeLength)) {
    Play(name);
    return;
  }
  float rate = 1.0f / fadeLength;
  bool finished = state->wrapMode == WrapMode::Once && state->end_reported_;
  // A clip still playing, even one fading out, keeps its time and weight and climbs from there.
  // With a 0.3 s fade the rate is 3.33 per second, so a weight of 0.4 reaches 1 after 0.18 s.
  if (!state->enabled_ || finished) {
    Restart(*state);
    state->weight_ = 0;
  }
  state->target_weight_ = 1;
  state->fade_rate_ = rate;
  state->stop_when_faded_ = false;
  for (auto& other : states_) {
    // Stopped clips are skipped, since a fade would have nothing to take away.
    if (&other == state || !other.enabled_) continue;
    other.target_weight_ = 0;
    other.fade_rate_ = rate;
    other.stop_when_faded_ = true;
  }
}

void Animation::PlayQueued(std::string_view name) {
  if (!Find(name)) {
    Debug::LogWarning(fmt::format("Animation on '{}': PlayQueued: no clip '{}'.", gameObject().Path(), name));
    return;
  }
  if (!isPlaying()) {
    Play(name);
    return;
  }
  // Waits until no clip is enabled, so a playing loop holds the queue back until it is stopped or
  // faded out.
  queue_.emplace_back(name);
}

void Animation::Stop() {
  for (auto& state : states_) Halt(state);
  queue_.clear();
}

void Animation::Stop(std::string_view name) {
  // Unlike Stop(), this keeps the queue, so the next LateUpdate starts a queued clip if nothing
  // else plays.
  if (AnimationState* state = Find(name)) Halt(*state);
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* state = State(name);
  return state && state->enabled_;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s.enabled_; });
}

void Animation::Start() {
  // A clip started before Start runs is not replaced by the default one.
  if (playAutomatically && !isPlaying()) Play();
}

void Animation::Bind(AnimationState& state) {
  // Paths are looked up once per added clip, so a missing child is warned about once, not every
  // frame.
  if (state.bound_) return;
  state.bound_ = true;
  state.targets_.clear();
  for (const auto& curve : state.clip().curves) {
    Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
    if (!target) {
      Debug::LogWarning(fmt::format("Animation on '{}': clip '{}' animates '{}', which is not below it.",
                                    gameObject().Path(), state.name(), curve.path));
    }
    // A missing child is stored too, since Sample matches targets to curves by index.
    state.targets_.emplace_back(target);
  }
}

void Animation::Advance(AnimationState& state, double seconds, std::vector<Notice>& notices) {
  if (!state.enabled_) return;
  if (state.fade_rate_ > 0) {
    float step = static_cast<float>(state.fade_rate_ * seconds);
    float gap = state.target_weight_ - state.weight_;
    // The slack keeps float steps from leaving a sliver of weight short of the target.
    bool arrives = std::abs(gap) <= step + 1e-5f;
    state.weight_ = arrives ? state.target_weight_ : state.weight_ + std::copysign(step, gap);
    if (state.weight_ == state.target_weight_) state.fade_rate_ = 0;
    if (state.weight_ <= 0 && state.stop_when_faded_) {
      // Halting here, before time advances, means a clip that has just faded out sends no events
      // or end this frame.
      Halt(state);
      return;
    }
  }
  const AnimationClip& clip = state.clip();
  auto events_between = [&](double from, double to, bool include_from) {
    for (const auto& event : clip.events) {
      // The range leaves out `from` and takes in `to`, so an event at 0.5 fires in the frame 0.4
      // to 0.5 and not again in 0.5 to 0.6. Both edges carry the same slack, so neighbouring
      // frames neither overlap nor leave a gap.
      bool after = include_from ? event.time + kEndTolerance >= from : event.time > from + kEndTolerance;
      if (after && event.time <= to + kEndTolerance) notices.push_back({false, event.functionName, event.argument});
    }
  };
  // Events at the very point a play starts from fire too.
  bool include_start = state.fresh_;
  state.fresh_ = false;
  double length = clip.length;
  double from = state.time_;
  double to = from + seconds * state.speed;
  if (state.wrapMode == WrapMode::Loop) {
    if (to > from) {
      double cycle = std::floor(from / length);
      // Splits the step at cycle boundaries. With length 1, going from 0.9 to 2.1 covers 0.9 to 1,
      // 0 to 1 and 0 to 0.1, and reports two ends.
      for (int n = 0; n < kMaxCyclesPerFrame && cycle * length < to; ++n, ++cycle) {
        double start = cycle * length, end = start + length;
        events_between(std::max(from, start) - start, std::min(to, end) - start, include_start && n == 0);
        if (end <= to + kEndTolerance && end > from + kEndTolerance) notices.push_back({true, clip.name, {}});
      }
    } else if (std::floor(to / length) < std::floor(from / length)) {
      notices.push_back({true, clip.name, {}});
    }
    state.time_ = to;
    return;
  }
  bool forward = state.speed >= 0;
  bool reaches_end = forward ? to + kEndTolerance >= length : to - kEndTolerance <= 0;
  if (forward) events_between(from, std::min(to, length), include_start);
  // A ClampForever clip is past its end on every later frame; the flag limits it to one report per
  // play.
  if (reaches_end && !state.end_reported_) {
    state.end_reported_ = true;
    notices.push_back({true, clip.name, {}});
  }
  // A finished Once clip holds its end; ClampForever's time goes on.
  if (state.wrapMode == WrapMode::Once && reaches_end) to = forward ? length : 0;
  state.time_ = to;
}

void Animation::Sample() {
  std::vector<Blend> blends;
  auto blend_of = [&](Transform* target) -> Blend& {
    for (auto& blend : blends) {
      // The reference holds only until the next push_back, so callers use it within one curve and
      // ask again.
      if (blend.target == target) return blend;
    }
    blends.push_back({});
    blends.back().target = target;
    return blends.back();
  };
  for (auto& state : states_) {
    if (!state.enabled_ || state.weight_ <= 0) continue;
    Bind(state);
    float local = LocalTime(state);
    float w = state.weight_;
    const auto& curves = state.clip().curves;
    for (size_t i = 0; i < curves.size(); ++i) {
      Transform* target = state.targets_[i].Get();
      if (!target) continue;
      Blend& blend = blend_of(target);
      const TransformCurves& curve = curves[i];
      // Weight is counted per channel, so a clip without position keys does not dilute the
      // position set by others.
      if (!curve.position.empty()) {
        blend.position += engine::Sample(curve.position, local) * w;
        blend.position_weight += w;
      }
      if (!curve.rotation.empty()) blend.AddRotation(engine::Sample(curve.rotation, local), w);
      if (!curve.scale.empty()) {
        blend.scale += engine::Sample(curve.scale, local) * w;
        blend.scale_weight += w;
      }
    }
  }
  for (const auto& blend : blends) blend.Apply();
}

void Animation::LateUpdate() {
  double delta = updateMode == UpdateMode::Normal ? Time::deltaTime() : Time::unscaledDeltaTime();
  std::vector<Notice> notices;
  for (auto& state : states_) Advance(state, delta, notices);
  Sample();
  for (auto& state : states_) {
    // Switched off only after Sample, so the last pose is written in the frame the clip ends, and
    // before the queue check, which needs isPlaying to be false.
    if (state.enabled_ && state.wrapMode == WrapMode::Once && state.end_reported_) state.enabled_ = false;
  }
  if (!queue_.empty() && !isPlaying()) {
    std::string next = std::move(queue_.front());
    queue_.pop_front();
    // Starts after this frame's Sample, so LateUpdate first advances and poses it next frame. If
    // the clip has been removed, Play logs it and the next name gets its turn a frame later.
    Play(next);
  }
  // A callback may destroy this player, so the reference is tested before each delivery. The
  // notices hold their own copies of names and arguments, so removing a clip does not affect them.
  Ref<Animation> self(this);
  for (const auto& notice : notices) {
    if (!self) return;
    if (notice.is_end) {
      OnClipEnd.Invoke(notice.name);
    } else {
      gameObject().SendMessage(notice.name, notice.argument, SendMessageOptions::RequireReceiver);
    }
  }
}

void Animation::Report(nlohmann::ordered_json& fields) const {
  fields["clip"] = default_clip_;
  fields["isPlaying"] = isPlaying();
  auto playing = nlohmann::ordered_json::object();
  for (const auto& state : states_) {
    if (state.enabled_)
      playing[state.name()] = {{"normalizedTime", state.normalizedTime()}, {"weight", state.weight()}};
  }
  fields["playing"] = playing;
}

}  // namespace engine
