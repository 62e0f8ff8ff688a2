/*
 * Times two media costs separately: decoding an encoded picture held in memory, and stepping the
 * world while a video plays. The pictures are generated and encoded before timing starts, so only
 * the decoder is measured. The video case drives the shared World with a local virtual clock,
 * which makes playback follow the simulated time and not the speed of the machine.
 */
#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/image_decoder.h"
#include "engine/video/video_player.h"

namespace engine {
namespace {

// Write callback for stb, which may deliver one image in many pieces, so each piece is added at
// the end. The context must be the output vector.
void Append(void* context, void* data, int size) {
  auto& out = *static_cast<std::vector<uint8_t>*>(context);
  out.insert(out.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// A 512x512 interstitial-sized picture with detail in it, as PNG or JPEG.
std::vector<uint8_t> Picture(bool png) {
  constexpr int kSide = 512;
  std::vector<uint8_t> rgba(kSide * kSide * 4);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      uint8_t* p = &rgba[(y * kSide + x) * 4];
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      // The product is cut to its low byte, which gives a pattern that is not a plain gradient: x
      // = y = 100 gives 10000 >> 5 = 312, stored as 56.
      p[2] = static_cast<uint8_t>((x * y) >> 5);
      p[3] = 255;
    }
  }
  std::vector<uint8_t> out;
  if (png) {
    // The last argument is the row stride in bytes, 512 * 4 = 2048.
    stbi_write_png_to_func(&Append, &out, kSide, kSide, 4, rgba.data(), kSide * 4);
  } else {
    stbi_write_jpg_to_func(&Append, &out, kSide, kSide, 4, rgba.data(), 90);
  }
  return out;
}

void BM_DecodeImage512(benchmark::State& state) {
  // Argument 0 selects PNG and 1 selects JPEG.
  const auto bytes = Picture(state.range(0) == 0);
  std::string error;
  for (auto _ : state) {
    auto texture = DecodeImage(bytes, "bench", error);
    if (!texture) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(texture);
  }
  state.SetLabel(state.range(0) == 0 ? "png" : "jpeg");
}
BENCHMARK(BM_DecodeImage512)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One game frame at 60 Hz with a 1280x720, 30 frames/s clip playing (looping): the main thread's
// cost of video in an ad, decoding and conversion to RGBA included.
void BM_VideoFrame720p(benchmark::State& state) {
  World::Get().Reset();
  VirtualClock clock;
  World::Get().SetClock(&clock);
  Application::SetPersistentDataPath(HUNTGAME_BENCH_VIDEOS);
  auto* player = GameObject::Create("AdVideo")->AddComponent<VideoPlayer>();
  player->url = "pattern_720p.mp4";
  // The library picks the number of passes, so without looping a long run could outlast the clip
  // and time idle frames.
  player->isLooping = true;
  player->Play();
  // Checked before any frame is stepped, so the clip has to be ready by the time Play returns.
  if (!player->isPrepared()) state.SkipWithError("the clip did not prepare");
  for (auto _ : state) {
    // A 30 frames/s clip moves on one picture every two steps, so the reported time averages steps
    // with and without a new picture.
    clock.Advance(1.0 / 60.0);
    World::Get().Step();
  }
  World::Get().Reset();
  World::Get().SetClock(nullptr);
}
BENCHMARK(BM_VideoFrame720p)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
