#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/debug.h"

namespace engine {
namespace {

constexpr int kDeviceFrequency = 44100;
constexpr int kDeviceChunkFrames = 1024;
constexpr int kChannelsAtOpen = 16;
// Below this rate a voice is held silent: its chunk would be unboundedly long.
constexpr double kMinAudiblePitch = 0.01;
// A chunk holds at most this much playing time, so a slow pitch cannot take unbounded memory.
constexpr double kMaxChunkSeconds = 300;

bool open_backend = false;

// The clip's samples from `position` in playing order: forwards to the end for a positive pitch,
// backwards to the start for a negative one, and then round to `position` again when it loops.
std::vector<float> SamplesFrom(const AudioClip& clip, double position, double pitch, bool loop, size_t max_samples) {
  const auto& data = clip.data();
  const auto count = data.size();
  auto start = static_cast<size_t>(std::clamp(std::floor(position * clip.frequency()), 0.0, double(count)));
  std::vector<float> samples;
  if (pitch > 0) {
    samples.assign(data.begin() + start, data.end());
    if (loop) samples.insert(samples.end(), data.begin(), data.begin() + start);
  } else {
    samples.assign(data.rend() - start, data.rend());
    if (loop) samples.insert(samples.end(), data.rbegin(), data.rend() - start);
  }
  if (samples.size() > max_samples) samples.resize(max_samples);
  return samples;
}

}  // namespace

struct SdlMixerBackend::Impl {
  struct Channel {
    std::shared_ptr<const AudioClip> clip;
    int channel = -1;
    bool paused = false;
    std::vector<Uint8> pcm;
    Mix_Chunk* chunk = nullptr;
    // The channel's stereo volumes as last set, 0..255 each.
    Uint8 left = 255;
    Uint8 right = 255;
  };

  SilentAudioBackend clock;
  std::map<Voice, Channel> channels;
  std::vector<int> free_channels;
  int allocated = 0;
  bool listener_paused = false;
  int frequency = kDeviceFrequency;
  Uint16 format = AUDIO_S16SYS;
  int device_channels = 2;

  int TakeChannel() {
    if (free_channels.empty()) {
      int grown = std::max(kChannelsAtOpen, allocated * 2);
      for (int channel = grown - 1; channel >= allocated; --channel) free_channels.push_back(channel);
      allocated = Mix_AllocateChannels(grown);
    }
    int channel = free_channels.back();
    free_channels.pop_back();
    return channel;
  }

  void Halt(Channel& playing) {
    if (!playing.chunk) return;
    // Once halted the mixer no longer reads the chunk's samples.
    Mix_HaltChannel(playing.channel);
    Mix_FreeChunk(playing.chunk);
    playing.chunk = nullptr;
    playing.pcm.clear();
    // Halting drops the channel's effects, so its panning too.
    playing.left = playing.right = 255;
  }

  void Release(Voice voice) {
    auto found = channels.find(voice);
    if (found == channels.end()) return;
    Halt(found->second);
    free_channels.push_back(found->second.channel);
    channels.erase(found);
  }

  static int Volume(float gain) {
    if (!(gain > 0)) return 0;
    return static_cast<int>(std::lround(std::min(gain, 1.0f) * MIX_MAX_VOLUME));
  }

  // A balance, not a constant-power law: centred is full on both sides, so a 2D sound is as loud as
  // before; towards one side the other falls to silence.
  static void Pan(Channel& playing, float pan) {
    float at = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    auto side = [](float share) { return static_cast<Uint8>(std::lround(255 * std::min(1.0f, share))); };
    Uint8 left = side(1 - at), right = side(1 + at);
    // Sources configure every frame: the mixer hears of a step it can tell apart only.
    if (left == playing.left && right == playing.right) return;
    playing.left = left;
    playing.right = right;
    // Full on both sides removes the effect, which is the channel's plain state.
    Mix_SetPanning(playing.channel, left, right);
  }

  // Makes the voice's chunk for its state now and plays it on its channel.
  void Render(Voice voice) {
    auto found = channels.find(voice);
    if (found == channels.end()) return;
    Channel& playing = found->second;
    const auto& clip = playing.clip;
    Halt(playing);
    auto state = clock.State(voice);
    double rate = std::fabs(state.settings.pitch);
    if (!state.active || !(rate >= kMinAudiblePitch)) return;
    int source_rate = static_cast<int>(std::lround(clip->frequency() * rate));
    auto max_samples = static_cast<size_t>(kMaxChunkSeconds * source_rate);
    auto samples = SamplesFrom(*clip, state.position, state.settings.pitch, state.settings.loop, max_samples);
    if (samples.empty()) return;

    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_F32SYS, 1, source_rate, format, device_channels, frequency) < 0) {
      Debug::LogWarning(fmt::format("Audio: cannot convert \"{}\" for the device: {}", clip->name(), SDL_GetError()));
      return;
    }
    convert.len = static_cast<int>(samples.size() * sizeof(float));
    playing.pcm.resize(static_cast<size_t>(convert.len) * convert.len_mult);
    std::memcpy(playing.pcm.data(), samples.data(), static_cast<size_t>(convert.len));
    convert.buf = playing.pcm.data();
    if (convert.needed && SDL_ConvertAudio(&convert) < 0) {
      Debug::LogWarning(fmt::format("Audio: cannot convert \"{}\" for the device: {}", clip->name(), SDL_GetError()));
      playing.pcm.clear();
      return;
    }
    int bytes = convert.needed ? convert.len_cvt : convert.len;
    playing.pcm.resize(static_cast<size_t>(bytes));
    playing.chunk = Mix_QuickLoad_RAW(playing.pcm.data(), static_cast<Uint32>(bytes));
    if (!playing.chunk) return;
    // Paused before the device can mix a sample of it.
    SDL_LockAudio();
    Mix_Volume(playing.channel, Volume(state.settings.gain));
    if (Mix_PlayChannel(playing.channel, playing.chunk, state.settings.loop ? -1 : 0) < 0) {
      Debug::LogWarning(fmt::format("Audio: cannot play \"{}\": {}", clip->name(), Mix_GetError()));
    } else {
      // A channel's effects end with its last chunk: the pan is set again for each one.
      Pan(playing, state.settings.pan);
      if (playing.paused || listener_paused) Mix_Pause(playing.channel);
    }
    SDL_UnlockAudio();
  }
};

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
  if (open_backend) {
    Debug::LogWarning("Audio: the device is already open for another backend; staying silent");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(fmt::format("Audio: no audio device ({}); playing silently", SDL_GetError()));
    return nullptr;
  }
  if (Mix_OpenAudio(kDeviceFrequency, AUDIO_S16SYS, 2, kDeviceChunkFrames) != 0) {
    Debug::LogWarning(fmt::format("Audio: no audio device ({}); playing silently", Mix_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  Mix_QuerySpec(&impl->frequency, &impl->format, &impl->device_channels);
  open_backend = true;
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::move(impl)));
}

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlMixerBackend::~SdlMixerBackend() {
  StopAll();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_backend = false;
}

AudioBackend::Voice SdlMixerBackend::Start(std::shared_ptr<const AudioClip> clip, double offset,
                                           const VoiceSettings& settings) {
  Voice voice = impl_->clock.Start(clip, offset, settings);
  if (voice == 0) return 0;
  auto& playing = impl_->channels[voice];
  playing.clip = std::move(clip);
  playing.channel = impl_->TakeChannel();
  impl_->Render(voice);
  return voice;
}

void SdlMixerBackend::Stop(Voice voice) {
  impl_->Release(voice);
  impl_->clock.Stop(voice);
}

void SdlMixerBackend::SetPaused(Voice voice, bool paused) {
  impl_->clock.SetPaused(voice, paused);
  auto found = impl_->channels.find(voice);
  if (found == impl_->channels.end()) return;
  found->second.paused = paused;
  if (paused) {
    Mix_Pause(found->second.channel);
  } else if (!impl_->listener_paused) {
    Mix_Resume(found->second.channel);
  }
}

void SdlMixerBackend::Configure(Voice voice, const VoiceSettings& settings) {
  auto found = impl_->channels.find(voice);
  if (found == impl_->channels.end()) return;
  auto before = impl_->clock.State(voice).settings;
  impl_->clock.Configure(voice, settings);
  // Sources configure every frame: only a new rate or loop makes the chunk again.
  if (before.pitch != settings.pitch || before.loop != settings.loop) {
    impl_->Render(voice);
    return;
  }
  if (before.gain != settings.gain) Mix_Volume(found->second.channel, Impl::Volume(settings.gain));
  if (found->second.chunk) Impl::Pan(found->second, settings.pan);
}

void SdlMixerBackend::Seek(Voice voice, double seconds) {
  if (!impl_->channels.contains(voice)) return;
  impl_->clock.Seek(voice, seconds);
  impl_->Render(voice);
}

VoiceState SdlMixerBackend::State(Voice voice) const { return impl_->clock.State(voice); }

void SdlMixerBackend::Advance(double seconds, bool listenerPaused) {
  impl_->clock.Advance(seconds, listenerPaused);
  if (listenerPaused != impl_->listener_paused) {
    impl_->listener_paused = listenerPaused;
    for (auto& [voice, playing] : impl_->channels) {
      if (listenerPaused) {
        Mix_Pause(playing.channel);
      } else if (!playing.paused) {
        Mix_Resume(playing.channel);
      }
    }
  }
  std::vector<Voice> finished;
  for (auto& [voice, playing] : impl_->channels) {
    if (!impl_->clock.State(voice).active) finished.push_back(voice);
  }
  for (Voice voice : finished) impl_->Release(voice);
}

void SdlMixerBackend::StopAll() {
  std::vector<Voice> voices;
  for (auto& [voice, playing] : impl_->channels) voices.push_back(voice);
  for (Voice voice : voices) impl_->Release(voice);
  impl_->clock.StopAll();
}

bool SdlMixerBackend::Audible(Voice voice) const {
  auto found = impl_->channels.find(voice);
  if (found == impl_->channels.end() || !found->second.chunk) return false;
  int channel = found->second.channel;
  return Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

int SdlMixerBackend::ChannelVolume(Voice voice) const {
  auto found = impl_->channels.find(voice);
  return found == impl_->channels.end() ? -1 : Mix_Volume(found->second.channel, -1);
}

std::pair<int, int> SdlMixerBackend::ChannelPanning(Voice voice) const {
  auto found = impl_->channels.find(voice);
  if (found == impl_->channels.end()) return {-1, -1};
  return {found->second.left, found->second.right};
}

bool InstallDeviceAudio() {
  // Already playing on the device (a second window run in the same process).
  if (dynamic_cast<SdlMixerBackend*>(&Audio::Backend())) return true;
  auto backend = SdlMixerBackend::Open();
  if (!backend) return false;
  Audio::SetBackend(std::move(backend));
  return true;
}

}  // namespace engine
