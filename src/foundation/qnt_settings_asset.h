#pragma once

// Reading the authored kit settings asset (JSON, members named as in QNTSettings, enumerations by
// member name, textures and clips by asset name).

#include <nlohmann/json.hpp>

#include "foundation/qnt_settings.h"

namespace hunt {

// Overlays the members present in `asset` onto `settings`. Absent members keep their values; a
// member of the wrong kind, or a placement row that cannot be read, is logged and skipped.
void ReadQNTSettingsAsset(const nlohmann::ordered_json& asset, QNTSettings& settings);

}  // namespace hunt
