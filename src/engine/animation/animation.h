#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {

// One clip's playback in an Animation.
class AnimationState {
 public:
  const std::string& name() const { return clip_->name; }
  const AnimationClip& clip() const { return *clip_; }
  float length() const { return clip_->length; }
  // Seconds played: a loop's time keeps growing over its cycles (as does a ClampForever clip's
  // past its end); a Once clip holds its length after the end until it is played again.
  float time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);
  // time / length.
  float normalizedTime() const;
  void SetNormalizedTime(float normalized);
  float weight() const { return weight_; }
  // Playing: advanced and posing its transforms each frame.
  bool enabled() const { return enabled_; }

  float speed = 1;  // times the player's clock; negative plays backwards
  WrapMode wrapMode = WrapMode::Once;

 private:
  friend class Animation;
  std::shared_ptr<const AnimationClip> clip_;
  double time_ = 0;
  float weight_ = 0;
  float target_weight_ = 0;
  float fade_rate_ = 0;  // weight per second toward the target
  bool enabled_ = false;
  bool stop_when_faded_ = false;
  bool fresh_ = false;  // started since the last evaluation: sampled where it starts
  bool end_reported_ = false;
  bool bound_ = false;
  std::vector<Ref<Transform>> targets_;  // one per curve of the clip
};

// The legacy clip player: named clips that pose rigid parts (child transforms) by keyframes.
// Clips play alone (Play) or blend while one fades in and the others out (CrossFade). Evaluated in
// LateUpdate by this frame's game time (or real time in UnscaledTime mode), so a clip played in
// Update poses its parts in the same frame; the player's weights fade on the same clock.
//
// Events are delivered after the frame's poses are set: a clip's AnimationEvents through
// SendMessage on this object, then OnClipEnd. A callback may play, stop or destroy the player.
class Animation : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };
  static constexpr float kDefaultFade = 0.3f;

  UpdateMode updateMode = UpdateMode::Normal;
  // Plays the default clip when the scene starts.
  bool playAutomatically = true;
  // Raised with a clip's name each time a playing clip reaches its end: once for a Once or
  // ClampForever play, every cycle for a loop.
  Event<std::string> OnClipEnd;

  // Adds a clip under its name, replacing one of the same name (which stops). The first clip
  // added becomes the default clip. A clip with no name or a length that is not above 0 is
  // refused (logged).
  void AddClip(std::shared_ptr<const AnimationClip> clip);
  void AddClip(AnimationClip clip) { AddClip(std::make_shared<const AnimationClip>(std::move(clip))); }
  void RemoveClip(std::string_view name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  const AnimationClip* GetClip(std::string_view name) const;
  // The playback of a clip, null for an unknown name. Valid until a clip is removed.
  AnimationState* State(std::string_view name);
  const AnimationState* State(std::string_view name) const;

  // The default clip: what Play() plays. Empty without clips.
  const std::string& clip() const { return default_clip_; }
  void SetClip(std::string_view name);

  // Plays the default clip (false without one).
  bool Play();
  // Plays `name` at full weight at once and stops every other clip. A clip already playing goes on
  // from where it is; a stopped or finished one starts over. False (logged) for an unknown name.
  bool Play(std::string_view name);
  // Fades `name` in and every other playing clip out over `fadeLength` seconds; the others stop
  // once faded. A clip not playing starts from its beginning.
  void CrossFade(std::string_view name, float fadeLength = kDefaultFade);
  // Plays `name` once every clip playing now has finished (at once when none plays).
  void PlayQueued(std::string_view name);
  // Stops and rewinds every clip (or one); the parts keep their last pose. Clears the queue.
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;
  // Poses the parts from the playing clips now, without advancing them.
  void Sample();

  // clip, isPlaying, playing: {name: {normalizedTime, weight}} for each playing clip
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  struct Notice;

  AnimationState* Find(std::string_view name);
  void Restart(AnimationState& state);
  void Halt(AnimationState& state);
  void Advance(AnimationState& state, double seconds, std::vector<Notice>& notices);
  void Bind(AnimationState& state);

  std::deque<AnimationState> states_;  // a deque: states stay put while clips are added
  std::deque<std::string> queue_;
  std::string default_clip_;
};

}  // namespace engine
