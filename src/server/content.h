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

// One creative file of a promoted game, served as "<project>/<file>" under /varnelads/ads/.
struct Creative {
  int adType = 0;  // the client's AdTypes value
  std::string file;
};

// A game of the studio that house ads promote.
struct PromotedGame {
  int project = 0;
  std::string name;
  std::string downloadLink;
  std::vector<std::string> promoMessages;
  std::vector<Creative> creatives;
};

struct Content {
  std::vector<Project> projects;
  nlohmann::json region;  // the region service's answer
  std::vector<PromotedGame> games;
  std::map<int, std::vector<int>> catalogues;  // asking project -> promoted projects, in answer order

  const Project* Find(int id) const;
  const PromotedGame* FindGame(int project) const;
};

// Reads projects.json, region.json and, when present, houseads.json from `dir`; on bad content
// returns nothing and sets `error`. Without houseads.json no project has a house-ad catalogue.
std::optional<Content> LoadContent(const std::filesystem::path& dir, std::string& error);

// The platform member names the game sends.
bool IsPlatformName(const std::string& name);

}  // namespace huntserver
