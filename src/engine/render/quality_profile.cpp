#include "engine/render/quality_profile.h"

#include <algorithm>
#include <array>

#include "engine/core/quality_settings.h"

namespace engine {
namespace {

// Low, Medium, High. Low is for the weakest tablets: fewer pixels, no shadows, sparse woods.
constexpr std::array<QualityProfile, 3> kProfiles{{
    {0.6f, 0, 40, false, 180, 0.35f},
    {0.8f, 1024, 50, true, 280, 0.7f},
    {1.0f, 2048, 70, true, 400, 1.0f},
}};

}  // namespace

const QualityProfile& QualityProfileFor(int level) {
  return kProfiles[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(kProfiles.size()) - 1))];
}

const QualityProfile& CurrentQualityProfile() { return QualityProfileFor(QualitySettings::GetQualityLevel()); }

}  // namespace engine
