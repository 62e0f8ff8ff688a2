#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

// A bus of the mixer that sources play into. Its gain is one of the mixer's exposed parameters.
class AudioMixerGroup {
 public:
  const std::string& name() const { return name_; }
  const std::string& volumeParameter() const { return volume_parameter_; }
  // The parameter's value as a linear gain, clamped to 0..1; 1 once the mixer is gone.
  float Gain() const;

 private:
  friend class AudioMixer;
  AudioMixerGroup(std::string name, std::string parameter, std::weak_ptr<const AudioMixer> mixer)
      : name_(std::move(name)), volume_parameter_(std::move(parameter)), mixer_(std::move(mixer)) {}
  std::string name_;
  std::string volume_parameter_;
  std::weak_ptr<const AudioMixer> mixer_;
};

// A mixer asset: groups and the exposed parameters that scripts set by name. Volume parameters
// are linear gains (1 is full, 0 silence), so the stored slider values, 0..1, go in unchanged.
// Every value set is written to the trace as `mixer` {parameter, value}.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  static std::shared_ptr<AudioMixer> Create(std::string name);

  const std::string& name() const { return name_; }

  // Adds a group whose gain is the exposed parameter `volumeParameter` (made with `initial` if
  // new). A second group of the same name is the first one.
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::string volumeParameter, float initial = 1);
  // The group of that name, or null.
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

  // Sets an exposed parameter. False, with a logged warning and no change, for a name the mixer
  // does not expose or a value that is not finite. Values outside 0..1 are kept as given; the
  // gain they make is clamped.
  bool SetFloat(std::string_view name, float value);
  // False (and `value` untouched) for a name the mixer does not expose.
  bool GetFloat(std::string_view name, float& value) const;
  std::vector<std::string> exposedParameters() const;

 private:
  explicit AudioMixer(std::string name) : name_(std::move(name)) {}
  std::string name_;
  std::map<std::string, float, std::less<>> parameters_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
};

}  // namespace engine
