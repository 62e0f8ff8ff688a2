#pragma once
// The server's content: the projects it knows, read once at start-up from a folder of JSON files.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace huntserver {

struct PlatformRecord {
  nlohmann::json record;      // the project record (QNT variables) answered as is
  nlohmann::json placements;  // array of placement rows
};

struct Project {
  int id = 0;
  std::string signature;
  std::map<std::string, PlatformRecord> platforms;  // by platform member name
  nlohmann::json banners = nlohmann::json::array();
  nlohmann::json adIds = nlohmann::json::array();
};

struct Content {
  std::vector<Project> projects;
  nlohmann::json region;  // the region service's answer

  const Project* Find(int id) const;
};

// Reads projects.json and region.json from `dir`; on bad content returns nothing and sets `error`.
std::optional<Content> LoadContent(const std::filesystem::path& dir, std::string& error);

// The platform member names the game sends.
bool IsPlatformName(const std::string& name);

}  // namespace huntserver
