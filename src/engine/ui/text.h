#pragma once

#include <string>
#include <string_view>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

std::string_view ToString(TextAnchor anchor);

// A label.
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;

  // text, color, fontSize.
  void Report(nlohmann::ordered_json& fields) const override;
};

}  // namespace engine
