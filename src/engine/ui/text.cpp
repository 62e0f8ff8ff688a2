/*
 * Gives text anchors their names and reports a label's text, color and fontSize; alignment, style
 * and best-fit settings stay out of the report.
 */
#include "engine/ui/text.h"

#include "engine/core/report_fields.h"

namespace engine {

std::string_view ToString(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
      return "UpperLeft";
    case TextAnchor::UpperCenter:
      return "UpperCenter";
    case TextAnchor::UpperRight:
      return "UpperRight";
    case TextAnchor::MiddleLeft:
      return "MiddleLeft";
    case TextAnchor::MiddleCenter:
      return "MiddleCenter";
    case TextAnchor::MiddleRight:
      return "MiddleRight";
    case TextAnchor::LowerLeft:
      return "LowerLeft";
    case TextAnchor::LowerCenter:
      return "LowerCenter";
    case TextAnchor::LowerRight:
      return "LowerRight";
  }
  // Reached only by a value that matches no enumerator. With no default case above, compilers can
  // warn when a new anchor lacks a name.
  return "UpperLeft";
}

void Text::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{Field{"text", &Text::text}, Field{"color", &Text::color},
                                        Field{"fontSize", &Text::fontSize}};
  ReportFields(fields, *this, kReported);
}

}  // namespace engine
