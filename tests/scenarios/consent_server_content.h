#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace consent_test {

// huntgame-server's default content in a folder of its own under `parent`, with the region
// service answering that the player is inside the area or not.
inline std::string ContentWithRegion(const std::string& parent, bool in_area) {
  auto dir = std::filesystem::path(parent) / (in_area ? "content-in" : "content-out");
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(std::filesystem::path(HUNTGAME_SERVER_CONTENT) / "projects.json", dir / "projects.json",
                             std::filesystem::copy_options::overwrite_existing);
  std::ofstream(dir / "region.json") << nlohmann::json{{"is_request_in_eea_or_unknown", in_area}}.dump();
  return dir.string();
}

}  // namespace consent_test
