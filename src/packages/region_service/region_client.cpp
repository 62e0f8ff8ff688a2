/*
 * Starts the region request and, as a separate step once it has finished, turns its body into a
 * yes, a no or no answer. Failures come back as empty results with no default chosen, so the
 * caller decides how to treat an unknown region.
 */
#include "packages/region_service/region_client.h"

#include <fmt/format.h>

#include "engine/core/bounded_json.h"
#include "engine/core/debug.h"
#include "engine/web/server_addresses.h"

namespace packages::region {
namespace {

// The answer is one small object; anything larger is not the region service.
engine::WebLimits RegionLimits() {
  engine::WebLimits limits;
  limits.timeout = 10;
  limits.max_bytes = 16 * 1024;
  return limits;
}

}  // namespace

std::shared_ptr<engine::WebRequest> RequestRegion(std::string& error) {
  std::string url = engine::ServerAddresses::Url("Region", "/getconfig/pubvendors");
  if (url.empty()) {
    error = "no address is set for the region service";
    return nullptr;
  }
  return engine::WebRequest::Get(std::move(url), RegionLimits());
}

std::optional<bool> ReadRegionAnswer(const engine::WebRequest& request) { return ParseRegionAnswer(request.text()); }

std::optional<bool> ParseRegionAnswer(std::string_view body) {
  std::string error;
  auto answer = engine::json::ParseBounded(body, error, 8);
  if (!answer) {
    engine::Debug::LogWarning(fmt::format("Region service: the answer is not JSON ({})", error));
    return std::nullopt;
  }
  auto member = answer->is_object() ? answer->find("is_request_in_eea_or_unknown") : answer->end();
  // Checked left to right, so `member` is dereferenced only once it is known to exist. A 1 or the
  // string "true" is refused too.
  if (!answer->is_object() || member == answer->end() || !member->is_boolean()) {
    engine::Debug::LogWarning("Region service: the answer has no boolean \"is_request_in_eea_or_unknown\"");
    return std::nullopt;
  }
  // False is a real answer and differs from nullopt, so callers must test the optional itself
  // before its value.
  return member->get<bool>();
}

}  // namespace packages::region
