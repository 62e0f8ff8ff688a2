#pragma once

// The client of the region service: asks whether the player's request comes from the European
// Economic Area (or from a place the service cannot tell).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/web/web_request.h"

namespace packages::region {

// Starts the GET of "/getconfig/pubvendors" on the "Region" server. Null, with `error` set, when
// no address is configured for the service.
std::shared_ptr<engine::WebRequest> RequestRegion(std::string& error);

// The answer's boolean "is_request_in_eea_or_unknown"; nullopt (with one log line) when `body` is
// not a JSON object holding that member as a boolean.
std::optional<bool> ParseRegionAnswer(std::string_view body);
// The same for the body of a finished, successful request.
std::optional<bool> ReadRegionAnswer(const engine::WebRequest& request);

}  // namespace packages::region
