#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/texture.h"
#include "engine/ui/selectable.h"

namespace engine {

// A value picked between two limits (volumes, zoom), left to right. The graphic on its object is
// the track; the filled part and the round handle are drawn over it in these looks (sprites drawn
// sliced; none draws plain rects).
class Slider : public Selectable {
 public:
  Color fillColor{0.9f, 0.6f, 0.2f, 1};
  Color handleColor = Color::white();
  std::shared_ptr<Texture2D> fillSprite;
  std::shared_ptr<Texture2D> handleSprite;

  // Called with the new value whenever SetValue (or a limit change) changes the value.
  Event<float> onValueChanged;

  // The value is always within [minValue, maxValue] (whichever order the limits are in) and, with
  // wholeNumbers, a whole number whenever the range holds one (ties round away from zero).
  float value() const { return value_; }
  void SetValue(float value);
  // Same constraints, without calling onValueChanged (restoring a stored setting).
  void SetValueWithoutNotify(float value);

  float minValue() const { return min_value_; }
  float maxValue() const { return max_value_; }
  bool wholeNumbers() const { return whole_numbers_; }
  // Changing a limit or the rounding re-constrains the value, notifying if it changes.
  void SetMinValue(float value);
  void SetMaxValue(float value);
  void SetWholeNumbers(bool whole);

  // Where the value sits between the limits, 0..1 (0 when the limits are equal).
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  // interactable, value, minValue, maxValue.
  void Report(nlohmann::ordered_json& fields) const override;

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);

  float min_value_ = 0;
  float max_value_ = 1;
  bool whole_numbers_ = false;
  float value_ = 0;
};

}  // namespace engine
