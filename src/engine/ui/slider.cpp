/*
 * Keeps a slider's value inside its limits and tells listeners when it changes. The setters for
 * value, limits and rounding all end in Set, which constrains, compares, stores and then notifies.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/report_fields.h"

namespace engine {

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
  if (value == min_value_) return;
  min_value_ = value;
  Set(value_, true);
}

void Slider::SetMaxValue(float value) {
  if (value == max_value_) return;
  max_value_ = value;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  if (whole == whole_numbers_) return;
  whole_numbers_ = whole;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  if (min_value_ == max_value_) return 0;
  // Also holds for reversed limits: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value_ - min_value_) / (max_value_ - min_value_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(Lerp(min_value_, max_value_, fraction)); }

float Slider::Constrain(float value) const {
  float low = std::min(min_value_, max_value_);
  float high = std::max(min_value_, max_value_);
  if (whole_numbers_) {
    float whole_low = std::ceil(low);
    // Limits 0.5 to 2.5 allow 1 and 2, so 2.5 rounds to 3 and is clamped to 2. Limits 0.2 to 0.8
    // hold no whole number and use the plain clamp.
    float whole_high = std::floor(high);
    // Rounding first could leave the range; keep to the whole numbers inside it.
    if (whole_low <= whole_high) return std::clamp(std::round(value), whole_low, whole_high);
  }
  return std::clamp(value, low, high);
}

void Slider::Set(float value, bool notify) {
  float constrained = Constrain(value);
  if (constrained == value_) return;
  // Stored before notifying, so a listener that reads value() gets the new one.
  value_ = constrained;
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::Report(nlohmann::ordered_json& fields) const {
  Selectable::Report(fields);
  static constexpr std::tuple kReported{Field{"value", &Slider::value_}, Field{"minValue", &Slider::min_value_},
                                        Field{"maxValue", &Slider::max_value_}};
  ReportFields(fields, *this, kReported);
}

}  // namespace engine
