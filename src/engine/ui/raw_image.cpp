/*
 * Reports a raw image's texture, color and uvRect by passing a compile-time table of member
 * pointers to ReportFields.
 */
#include "engine/ui/raw_image.h"

#include "engine/core/report_fields.h"

namespace engine {

void RawImage::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{Field{"texture", &RawImage::texture}, Field{"color", &RawImage::color},
                                        Field{"uvRect", &RawImage::uvRect}};
  ReportFields(fields, *this, kReported);
}

}  // namespace engine
