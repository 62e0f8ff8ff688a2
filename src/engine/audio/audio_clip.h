#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound held in memory: mono samples in -1..1 at `frequency` samples a second. Clips are shared
// (std::shared_ptr) and never change once made, so a playing voice may keep one alive.
class AudioClip {
 public:
  static constexpr int kDefaultFrequency = 22050;
  // Longest clip accepted, in seconds: a generated loop longer than this is an authoring slip.
  static constexpr double kMaxLength = 600;

  // Takes the samples as they are (non-finite ones become 0, others are clamped to -1..1). Null,
  // with a logged error, for no samples, a frequency outside 8000..192000 or a clip over kMaxLength.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                int frequency = kDefaultFrequency);
  // A procedural clip: `generator(t)` for t = 0, 1/frequency, ... below `length` seconds.
  using Generator = std::function<float(double seconds)>;
  static std::shared_ptr<AudioClip> Generate(std::string name, double length, const Generator& generator,
                                             int frequency = kDefaultFrequency);

  const std::string& name() const { return name_; }
  // Seconds: samples / frequency.
  double length() const { return static_cast<double>(data_.size()) / frequency_; }
  int samples() const { return static_cast<int>(data_.size()); }
  int frequency() const { return frequency_; }
  int channels() const { return 1; }
  const std::vector<float>& data() const { return data_; }

 private:
  AudioClip(std::string name, std::vector<float> data, int frequency)
      : name_(std::move(name)), data_(std::move(data)), frequency_(frequency) {}
  std::string name_;
  std::vector<float> data_;
  int frequency_;
};

// Clips registered by path by the content layer (generated when first loaded), loaded like
// assets. A clip never changes, so one made is kept for later runs of the process too.
class AudioClips {
 public:
  using Factory = std::function<std::shared_ptr<AudioClip>()>;
  // A later registration under the same path replaces the earlier one.
  static void Register(std::string path, Factory factory);
  // The clip at `path`, made once and shared; null when nothing is registered there.
  static std::shared_ptr<AudioClip> Load(std::string_view path);
};

}  // namespace engine
