/*
 * Plays a clip into targetTexture, paced by the time_ clock. Prepare, or Play when nothing is
 * prepared, resolves and reads the file, opens the decoder and copies the first frame; after that
 * Update adds the frame's delta to time_ and asks the decoder for the frame due. While decoder_ is
 * set, prepared_url_ holds the url it was opened from, and a differing url makes the clip count as
 * unprepared. Failures go through Fail, which drops the decoder. Prepared and error events are
 * queued by frame number and raised from a later Update, while loopPointReached is raised at once.
 */
#include "engine/video/video_player.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/video/clip_decoder.h"

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";
// Frames decoded in one Update at most when playback is behind; later frames catch up the rest.
constexpr int kMaxFramesPerUpdate = 16;

// The clip's file inside the persistent data folder, checked like every path from outside: an
// absolute path (or file:// URL) must lie in the folder, and what is left follows ResolveInside.
std::optional<std::string> ResolveClipPath(std::string_view url) {
  if (url.starts_with(kFileScheme)) url.remove_prefix(kFileScheme.size());
  std::string_view root = Application::persistentDataPath();
  while (root.size() > 1 && root.ends_with('/')) root.remove_suffix(1);
  // The slash check keeps a sibling folder from matching: with root /data/app, /data/app/a.mp4
  // becomes a.mp4, but /data/app2/a.mp4 is passed on whole. The size check comes first so that the
  // index stays in range.
  if (url.size() > root.size() && url.starts_with(root) && url[root.size()] == '/') {
    url.remove_prefix(root.size() + 1);
  }
  return files::ResolveInside(root, url);
}

}  // namespace

struct VideoPlayer::Decoder {
  std::unique_ptr<video::ClipDecoder> clip;
};

// Out of line: Decoder is complete only here.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare() {
  DropIfUrlChanged();
  if (decoder_) {
    // Already prepared: whoever asks again still hears of it.
    prepared_event_frame_ = Time::frameCount();
    return;
  }
  PrepareNow();
}

// url is a public field, so it is compared here too: the getters answer 0 for a stale clip even
// before DropIfUrlChanged has run.
bool VideoPlayer::isPrepared() const { return decoder_ != nullptr && url == prepared_url_; }

void VideoPlayer::Play() {
  DropIfUrlChanged();
  if (!decoder_ && !PrepareNow()) return;
  const auto& clip = *decoder_->clip;
  // With a known length the clock decides, otherwise the decoder does. A 5 s clip that ended has
  // time_ at 5 and rewinds; one paused at 3 resumes there.
  bool at_end = clip.length() > 0 ? time_ >= clip.length() : clip.drained();
  if (at_end && !playing_ && !ShowFirstFrame()) return;
  playing_ = true;
  play_frame_ = Time::frameCount();
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  DropIfUrlChanged();
  playing_ = false;
  if (decoder_) ShowFirstFrame();
}

bool VideoPlayer::isPlaying() const { return playing_ && isPrepared(); }
double VideoPlayer::time() const { return isPrepared() ? time_ : 0; }
double VideoPlayer::length() const { return isPrepared() ? decoder_->clip->length() : 0; }
int VideoPlayer::width() const { return isPrepared() ? decoder_->clip->width() : 0; }
int VideoPlayer::height() const { return isPrepared() ? decoder_->clip->height() : 0; }

void VideoPlayer::Release() {
  decoder_.reset();
  prepared_url_.clear();
  playing_ = false;
  time_ = 0;
  prepared_event_frame_ = -1;
  if (targetTexture) {
    targetTexture->rgba.clear();
    targetTexture->rgba.shrink_to_fit();
    targetTexture->width = targetTexture->height = 0;
    targetTexture->MarkChanged();
  }
}

void VideoPlayer::Report(nlohmann::ordered_json& fields) const {
  fields["url"] = url;
  fields["prepared"] = isPrepared();
  fields["playing"] = isPlaying();
  fields["time"] = time();
  fields["length"] = length();
}

void VideoPlayer::Update() {
  DropIfUrlChanged();
  // Events go first, so prepareCompleted reaches its listeners before playback moves past the
  // first frame. A listener may also release the player, which is why decoder_ is tested
  // afterwards.
  RaiseDueEvents();
  if (playing_ && decoder_ && Time::frameCount() > play_frame_) Advance(Time::unscaledDeltaTime());
}

void VideoPlayer::OnDestroy() {
  decoder_.reset();
  playing_ = false;
}

void VideoPlayer::DropIfUrlChanged() {
  if (!decoder_ || url == prepared_url_) return;
  decoder_.reset();
  prepared_url_.clear();
  playing_ = false;
  time_ = 0;
  prepared_event_frame_ = -1;
}

bool VideoPlayer::PrepareNow() {
  // An error still queued from an earlier attempt is dropped, so it cannot arrive after this one
  // succeeds.
  error_event_frame_ = -1;
  pending_error_.clear();
  auto path = ResolveClipPath(url);
  if (!path) {
    Fail(fmt::format("'{}' is not a file in the data folder", url));
    return false;
  }
  auto file = files::ReadBounded(*path, video::kMaxVideoFileBytes);
  if (!file) {
    Fail(fmt::format("'{}' cannot be read: {}", url, file.error));
    return false;
  }
  std::string error;
  auto clip = video::ClipDecoder::Open(std::move(file.bytes), url, error);
  if (!clip) {
    Fail(std::move(error));
    return false;
  }
  decoder_ = std::make_unique<Decoder>();
  decoder_->clip = std::move(clip);
  prepared_url_ = url;
  playing_ = false;
  time_ = 0;
  if (!targetTexture) {
    targetTexture = std::make_shared<Texture2D>();
    targetTexture->name = url;
  }
  if (!decoder_->clip->CopyFrameTo(*targetTexture, error)) {
    Fail(fmt::format("'{}': {}", url, error));
    return false;
  }
  prepared_event_frame_ = Time::frameCount();
  return true;
}

// Destroys the clip, so a caller must return at once: Advance, for one, still holds a reference
// into decoder_. The reason is logged before it is moved into pending_error_.
void VideoPlayer::Fail(std::string reason) {
  Debug::LogError(fmt::format("VideoPlayer on '{}': {}", gameObject().name, reason));
  decoder_.reset();
  prepared_url_.clear();
  playing_ = false;
  time_ = 0;
  prepared_event_frame_ = -1;
  pending_error_ = std::move(reason);
  error_event_frame_ = Time::frameCount();
}

void VideoPlayer::RaiseDueEvents() {
  const int64_t now = Time::frameCount();
  if (error_event_frame_ >= 0 && now > error_event_frame_) {
    // Cleared before the call: a listener that prepares again queues a new event with the current
    // frame, which the strict comparison holds back until a later one.
    error_event_frame_ = -1;
    errorReceived.Invoke(this, std::exchange(pending_error_, {}));
  }
  if (prepared_event_frame_ >= 0 && now > prepared_event_frame_ && decoder_) {
    prepared_event_frame_ = -1;
    prepareCompleted.Invoke(this);
  }
}

void VideoPlayer::Advance(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return;
  time_ += seconds;
  auto& clip = *decoder_->clip;
  const double length = clip.length();
  const bool past_end = length > 0 && time_ >= length;
  bool changed = false;
  std::string error;
  if (!clip.AdvanceTo(past_end ? length : time_, kMaxFramesPerUpdate, changed, error)) {
    Fail(fmt::format("'{}': {}", url, error));
    return;
  }
  if (changed) {
    if (!targetTexture) targetTexture = std::make_shared<Texture2D>();
    if (!clip.CopyFrameTo(*targetTexture, error)) {
      Fail(fmt::format("'{}': {}", url, error));
      return;
    }
  }
  if (past_end || (length <= 0 && clip.drained())) ReachEnd();
}

void VideoPlayer::ReachEnd() {
  const double length = decoder_->clip->length();
  if (isLooping) {
    // Taken before ShowFirstFrame zeroes time_: at 5.02 of a 5 s clip the next round starts at
    // 0.02, so looping does not drift. A delta spanning several rounds still raises
    // loopPointReached once.
    const double carried = length > 0 ? std::fmod(time_, length) : 0;
    if (!ShowFirstFrame()) return;
    time_ = carried;
  } else {
    // Clamped to the length, which Play later reads as the end.
    if (length > 0) time_ = length;
    playing_ = false;
  }
  // After the state change, so a listener that plays again starts from a settled clip.
  loopPointReached.Invoke(this);
}

// Needs decoder_ to be set. After false it is gone, because Fail has reset it.
bool VideoPlayer::ShowFirstFrame() {
  time_ = 0;
  std::string error;
  if (!targetTexture) targetTexture = std::make_shared<Texture2D>();
  if (!decoder_->clip->Rewind(error) || !decoder_->clip->CopyFrameTo(*targetTexture, error)) {
    Fail(fmt::format("'{}': {}", url, error));
    return false;
  }
  return true;
}

}  // namespace engine
