/*
 * Runs VideoPlayer on small real clips and checks its life cycle: prepare, play, pause, stop,
 * loop, release, and its refusal of bad input. The fixture copies a clip into a data folder,
 * creates a player and counts the events it raises. State such as isPrepared can be read straight
 * after a call, while prepareCompleted and errorReceived arrive on a later frame. Tests therefore
 * set url, call Prepare or Play, run frames, and then look at the counters.
 */
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/core_test_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Clips made by the build with the ffmpeg tool: a 2 s, 64x36, 25 frames/s test pattern (H.264 in
// MP4), a sound with no picture, and a frame wider than the cap.
const fs::path kVideos = HUNTGAME_TEST_VIDEOS;

// Binary mode keeps the bytes exact on platforms that translate line ends; the tests cut and
// damage clips by byte offset.
std::string ReadClip(const std::string& name) {
  std::ifstream in(kVideos / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every `step`th byte from `from` to two thirds of the file flipped: the frames come first, the
// index last, so the index stays whole.
std::string Scrambled(std::string clip, size_t from, size_t step) {
  // The clip is a copy, so the caller's bytes stay whole. XOR with a nonzero value changes each
  // byte it touches. A step of 0 would loop for ever.
  for (size_t at = from; at < clip.size() * 2 / 3; at += step) clip[at] = static_cast<char>(clip[at] ^ 0xA5);
  return clip;
}

// A video player on a fresh object, with a data folder holding a cached creative at "1/clip.mp4",
// and counts of the events it raised.
class VideoPlayerTest : public testing_core::DataFolderFixture {
 protected:
  void SetUp() override {
    // The base class comes first because the lines below use folder_ and run a frame. The
    // subfolder must exist before the copy, as copy_file does not create it, and the handlers are
    // added before a test can call Prepare.
    DataFolderFixture::SetUp();
    Frame();  // a fresh clock's first frame has no duration
    fs::create_directory(folder_ / "1");
    fs::copy_file(kVideos / "pattern_2s.mp4", folder_ / "1" / "clip.mp4");
    player_ = GameObject::Create("AdVideo")->AddComponent<VideoPlayer>();
    player_->prepareCompleted.Add([this](VideoPlayer*) { ++prepared_; });
    player_->loopPointReached.Add([this](VideoPlayer*) { ++ends_; });
    player_->errorReceived.Add([this](VideoPlayer*, std::string reason) { errors_.push_back(reason); });
  }

  // Prepares `url` and runs the frame on which prepareCompleted is raised.
  void PrepareClip(const std::string& url = "1/clip.mp4") {
    player_->url = url;
    player_->Prepare();
    Frame();
    // The count runs for the whole test, so this helper suits one call, before other prepares. A
    // failed ASSERT ends the helper, not the test that called it.
    ASSERT_EQ(prepared_, 1) << (errors_.empty() ? "" : errors_.front());
  }

  void PlayFor(double seconds) {
    // Adding 0.5 rounds to the nearest frame: a quotient of 29.9999 gives 30 frames, where plain
    // truncation would give 29.
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) Frame();
  }

  void WriteFile(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // player opens it. Folders in the name must already exist.
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }

  VideoPlayer* player_ = nullptr;
  int prepared_ = 0;
  int ends_ = 0;
  std::vector<std::string> errors_;
};

TEST_F(VideoPlayerTest, PrepareDecodesTheFirstFrameAndRaisesTheEventOnALaterFrame) {
  player_->url = "1/clip.mp4";
  player_->Prepare();
  EXPECT_TRUE(player_->isPrepared());
  EXPECT_EQ(prepared_, 0) << "raised within Prepare";
  // The tolerance is a little over the 0.04 s that one frame lasts at 25 frames/s.
  EXPECT_NEAR(player_->length(), 2.0, 0.05);
  EXPECT_EQ(player_->width(), 64);
  EXPECT_EQ(player_->height(), 36);
  ASSERT_NE(player_->targetTexture, nullptr);
  EXPECT_EQ(player_->targetTexture->width, 64);
  EXPECT_EQ(player_->targetTexture->height, 36);
  EXPECT_EQ(player_->targetTexture->rgba.size(), 64u * 36 * 4);
  EXPECT_GT(player_->targetTexture->revision, 0u);
  EXPECT_FALSE(player_->isPlaying());

  Frame();
  EXPECT_EQ(prepared_, 1);
  Frames(3);
  EXPECT_EQ(prepared_, 1);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(CountLogs(LogLevel::Error, "VideoPlayer"), 0);
}

TEST_F(VideoPlayerTest, AcceptsCachedMp4AndWebmByRelativePathAbsolutePathOrFileUrl) {
  fs::copy_file(kVideos / "pattern_1s.webm", folder_ / "1" / "clip.webm");
  const std::string absolute = (folder_ / "1" / "clip.mp4").string();
  struct Case {
    std::string url;
    double length;
  };
  // The last clip is half as long, so its length shows that the new url replaced what the previous
  // case had prepared.
  const Case cases[] = {{"1/clip.mp4", 2.0}, {absolute, 2.0}, {"file://" + absolute, 2.0}, {"1/clip.webm", 1.0}};
  for (const auto& c : cases) {
    player_->url = c.url;
    player_->Prepare();
    EXPECT_TRUE(player_->isPrepared()) << c.url;
    EXPECT_NEAR(player_->length(), c.length, 0.05) << c.url;
    EXPECT_EQ(player_->width(), 64) << c.url;
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(VideoPlayerTest, PlaysIntoTheTextureOnRealTimeAlsoWhileTheGameIsPaused) {
  auto texture = std::make_shared<Texture2D>();
  texture->name = "AdSurface";
  player_->targetTexture = texture;
  PrepareClip();
  const auto first_frame = texture->rgba;
  // Game time stands still from here, so the video's progress has to come from the unscaled clock.
  Time::SetTimeScale(0);
  const double game_time = Time::timeAsDouble();
  player_->Play();
  EXPECT_TRUE(player_->isPlaying());
  PlayFor(1.0);
  EXPECT_NEAR(player_->time(), 1.0, 1e-6);
  EXPECT_EQ(player_->targetTexture, texture);
  EXPECT_NE(texture->rgba, first_frame) << "the picture did not move on";
  EXPECT_EQ(Time::timeAsDouble(), game_time);

  player_->Pause();
  PlayFor(0.5);
  EXPECT_NEAR(player_->time(), 1.0, 1e-6);
  EXPECT_FALSE(player_->isPlaying());
  player_->Play();
  PlayFor(0.5);
  EXPECT_NEAR(player_->time(), 1.5, 1e-6);

  // Stop rewinds but keeps the clip prepared: the first picture is back in the texture without
  // another frame, and no end event is raised.
  player_->Stop();
  EXPECT_EQ(player_->time(), 0);
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_TRUE(player_->isPrepared());
  EXPECT_EQ(texture->rgba, first_frame);
  EXPECT_EQ(ends_, 0);
}

TEST_F(VideoPlayerTest, ReachesTheEndOnceThenPlayAgainStartsOver) {
  PrepareClip();
  player_->Play();
  // The clip lasts 2 s, so the extra second shows that the end is raised once and that time then
  // stays at the length.
  PlayFor(3.0);
  EXPECT_EQ(ends_, 1);
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_NEAR(player_->time(), player_->length(), 1e-9);

  player_->Play();
  PlayFor(0.5);
  EXPECT_NEAR(player_->time(), 0.5, 1e-6);
  EXPECT_TRUE(player_->isPlaying());
  EXPECT_EQ(ends_, 1);
}

TEST_F(VideoPlayerTest, LoopsAtTheEndAndSaysSoEachTime) {
  player_->isLooping = true;
  PrepareClip();
  player_->Play();
  // Two passes of 2 s leave 0.5 s. The tolerance is wider than for a single pass because an error
  // in the clip's length enters twice.
  PlayFor(4.5);
  EXPECT_EQ(ends_, 2);
  EXPECT_TRUE(player_->isPlaying());
  EXPECT_NEAR(player_->time(), 0.5, 0.02);
}

TEST_F(VideoPlayerTest, PlayPreparesFirstAndDropsFramesWhenBehind) {
  player_->url = "1/clip.mp4";
  player_->Play();
  EXPECT_TRUE(player_->isPlaying());
  // One long frame: the picture jumps to the frame due, without an error or an end.
  Frame(1.2);
  EXPECT_EQ(prepared_, 1);
  // At 25 frames/s this is 30 pictures further on, passed in one step. Time counts from the Play
  // call, not from the prepareCompleted event.
  EXPECT_NEAR(player_->time(), 1.2, 1e-6);
  EXPECT_EQ(ends_, 0);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(VideoPlayerTest, RefusesBadFilesAndPathsWithOneLogLineAndALaterEvent) {
  WriteFile("garbage.mp4", std::string(4096, '\x5a'));
  const std::string clip = ReadClip("pattern_2s.mp4");
  // The index sits at the end of the file, so the first half cannot be opened.
  WriteFile("half.mp4", clip.substr(0, clip.size() / 2));
  fs::copy_file(kVideos / "tone.m4a", folder_ / "tone.m4a");
  fs::copy_file(kVideos / "too_wide.mp4", folder_ / "too_wide.mp4");
  fs::create_directory(folder_ / "folder.mp4");
  // Appending to the folder's path names a sibling outside it, so the test removes this file
  // itself. It is a playable clip, so its refusals below are due to its place, not its content.
  fs::path outside = temp_.path() + "-outside.mp4";
  fs::copy_file(kVideos / "pattern_2s.mp4", outside);

  struct Case {
    std::string url;
    const char* reason;
  };
  // The path is judged before the file: 1/2/clip.mp4 gets the data folder reason although nothing
  // was put there, while missing.mp4 passes that step and fails on existence.
  const Case cases[] = {
      {"garbage.mp4", "not a playable video"},
      {"half.mp4", "not a playable video"},
      {"tone.m4a", "no video stream"},
      {"too_wide.mp4", "at most 4096"},
      {"missing.mp4", "does not exist"},
      {"folder.mp4", "not a regular file"},
      {"", "not a file in the data folder"},
      {"../" + outside.filename().string(), "not a file in the data folder"},
      {outside.string(), "not a file in the data folder"},
      {"file://" + outside.string(), "not a file in the data folder"},
      {"1/2/clip.mp4", "not a file in the data folder"},
  };
  for (const auto& c : cases) {
    errors_.clear();
    logs_.clear();
    player_->url = c.url;
    player_->Prepare();
    EXPECT_FALSE(player_->isPrepared()) << c.url;
    EXPECT_TRUE(errors_.empty()) << c.url << ": raised within Prepare";
    // The second frame would reveal an error that is raised again.
    Frames(2);
    ASSERT_EQ(errors_.size(), 1u) << c.url;
    EXPECT_NE(errors_[0].find(c.reason), std::string::npos) << c.url << ": " << errors_[0];
    EXPECT_EQ(CountLogs(LogLevel::Error, "VideoPlayer on 'AdVideo'"), 1) << c.url;
    EXPECT_EQ(player_->length(), 0);
  }
  EXPECT_EQ(prepared_, 0);
  fs::remove(outside);
}

// Damaged files whose index is whole: damaged later frames and a download cut short (index first)
// play on to the end, the decoder hiding what it can; nothing decodable fails once. Nothing reads or
// writes out of bounds either way (the sanitizer run shows that).
TEST_F(VideoPlayerTest, DamagedOrCutShortClipsPlayOnOrFailOnce) {
  const std::string clip = ReadClip("pattern_2s.mp4");
  const std::string index_first = ReadClip("pattern_2s_index_first.mp4");
  struct Case {
    const char* what;
    std::string bytes;
    bool plays;
  };
  // Changing every fifth byte from near the start leaves nothing to decode; starting a third of
  // the way in with a step of 97 spares the early frames. The cut clip needs its index in front,
  // since keeping two thirds of the other one would lose it.
  const Case cases[] = {
      {"every frame damaged", Scrambled(clip, 64, 5), false},
      {"the later frames damaged", Scrambled(clip, clip.size() / 3, 97), true},
      {"cut short after the index", index_first.substr(0, index_first.size() * 2 / 3), true},
  };
  for (const auto& c : cases) {
    WriteFile("1/damaged.mp4", c.bytes);
    ends_ = 0;
    errors_.clear();
    logs_.clear();
    player_->url = "1/damaged.mp4";
    player_->Play();
    PlayFor(3.0);
    EXPECT_EQ(ends_, c.plays ? 1 : 0) << c.what;
    EXPECT_EQ(errors_.size(), c.plays ? 0u : 1u) << c.what;
    EXPECT_EQ(CountLogs(LogLevel::Error, "VideoPlayer"), c.plays ? 0 : 1) << c.what;
    // The url is the same in each case, so what was opened from the previous bytes is dropped here
    // before the file is rewritten.
    player_->Release();
  }
}

TEST_F(VideoPlayerTest, ReleaseFreesTheDecoderAndThePixels) {
  PrepareClip();
  player_->Play();
  PlayFor(0.5);
  auto texture = player_->targetTexture;
  auto revision = texture->revision;
  player_->Release();
  EXPECT_FALSE(player_->isPrepared());
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_EQ(player_->time(), 0);
  EXPECT_EQ(player_->length(), 0);
  EXPECT_TRUE(texture->rgba.empty());
  // Emptying a vector with clear() would keep its allocation; a capacity of 0 shows that the
  // memory was given back.
  EXPECT_EQ(texture->rgba.capacity(), 0u);
  EXPECT_EQ(texture->width * texture->height, 0);
  // The revision moves on, so a reader that compares revisions can tell that the pixels have gone.
  EXPECT_GT(texture->revision, revision);
  Frames(3);
  EXPECT_EQ(ends_, 0);

  // Prepared again into the same texture.
  player_->Prepare();
  EXPECT_EQ(texture->width, 64);
  EXPECT_EQ(player_->targetTexture, texture);
}

TEST_F(VideoPlayerTest, AnotherUrlDropsWhatWasPrepared) {
  PrepareClip();
  player_->Play();
  PlayFor(0.5);
  fs::copy_file(folder_ / "1" / "clip.mp4", folder_ / "1" / "other.mp4");
  player_->url = "1/other.mp4";
  // Assigning a different url is enough to drop the old clip, before a frame or a Prepare call.
  EXPECT_FALSE(player_->isPrepared());
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_EQ(player_->time(), 0);
  player_->Prepare();
  Frame();
  EXPECT_EQ(prepared_, 2);
  EXPECT_EQ(player_->time(), 0);
}

TEST_F(VideoPlayerTest, ReportsUrlPreparedPlayingTimeAndLength) {
  PrepareClip();
  player_->Play();
  PlayFor(0.5);
  nlohmann::ordered_json fields;
  player_->Report(fields);
  // The url is reported as it was given, not as a resolved path.
  EXPECT_EQ(fields["url"], "1/clip.mp4");
  EXPECT_EQ(fields["prepared"], true);
  EXPECT_EQ(fields["playing"], true);
  EXPECT_NEAR(fields["time"].get<double>(), 0.5, 1e-6);
  EXPECT_NEAR(fields["length"].get<double>(), 2.0, 0.05);
}

}  // namespace
}  // namespace engine
