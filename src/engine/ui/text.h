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

enum class FontStyle { Normal, Bold };
// Wrap breaks lines between words at the rect's width; Overflow lets a line run past it.
enum class HorizontalWrapMode { Wrap, Overflow };

// A label, drawn in the game's font family (UTF-8 text, `\n` breaks lines).
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;  // the em size, in canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  float lineSpacing = 1;  // times the font's line height
  // With bestFit the size drawn is the largest in [resizeTextMinSize, resizeTextMaxSize] whose
  // wrapped lines fit the rect (the minimum when none does); fontSize is then unused.
  bool bestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  // text, color, fontSize.
  void Report(nlohmann::ordered_json& fields) const override;
};

}  // namespace engine
