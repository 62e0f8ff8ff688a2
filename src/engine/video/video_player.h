#pragma once

// A video clip played from a local file into a texture, on FFmpeg (libavformat, libavcodec,
// libswscale). The same decoding runs headless, so a broken file fails the same way in tests.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/texture.h"

namespace engine {

class VideoPlayer : public Component {
 public:
  // The file to play: a path inside the persistent data folder (a cached creative), or a file:// URL
  // of one. Changing it drops what was prepared.
  std::string url;
  // Frames go into this texture (RGBA8, resized to the clip's size on preparing); made when unset.
  std::shared_ptr<Texture2D> targetTexture;
  bool isLooping = false;

  // Raised on the main thread: preparation done (first frame decoded, length known); the clip's
  // end; a file that cannot be opened or decoded (with the reason; logged once).
  Event<VideoPlayer*> prepareCompleted;
  Event<VideoPlayer*> loopPointReached;
  Event<VideoPlayer*, std::string> errorReceived;

  // Opens the file and decodes its first frame; prepareCompleted (or errorReceived) follows on a
  // later frame, also when the clip was prepared already.
  void Prepare();
  bool isPrepared() const;
  // Plays from the current time, or from the start once the clip has ended (prepares first when
  // needed). Time runs on real time from the next frame.
  void Play();
  void Pause();
  // Back to the start, not playing; keeps what was prepared.
  void Stop();
  bool isPlaying() const;
  // Seconds into the clip, and the clip's length (0 before preparing).
  double time() const;
  double length() const;
  int width() const;
  int height() const;
  // Lets go of the decoder and the target texture's pixels (the render target's release).
  void Release();

  // url, prepared, playing, time, length.
  void Report(nlohmann::ordered_json& fields) const override;

  VideoPlayer();
  ~VideoPlayer() override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  struct Decoder;
  // Lets go of what was prepared for another url.
  void DropIfUrlChanged();
  bool PrepareNow();
  void Fail(std::string reason);
  void RaiseDueEvents();
  void Advance(double seconds);
  void ReachEnd();
  bool ShowFirstFrame();

  std::string prepared_url_;
  bool playing_ = false;
  double time_ = 0;
  // Frames on which the prepared or error event was queued (-1: none queued); raised on a later one.
  int64_t prepared_event_frame_ = -1;
  int64_t error_event_frame_ = -1;
  std::string pending_error_;
  // Time runs from the frame after Play.
  int64_t play_frame_ = -1;
  std::unique_ptr<Decoder> decoder_;
};

}  // namespace engine
