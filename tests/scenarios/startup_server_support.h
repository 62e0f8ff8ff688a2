#pragma once

// The game against huntgame-server on a free loopback port, and the start-up fetch it makes there:
// helpers shared by the server integration tests.

#include <string>
#include <vector>

#include "scenarios/harness.h"
#include "server/server_process.h"

namespace scenario_test {

// A loopback port nobody listens on right now (bound, read, released).
int FreePort();
using huntserver::testing::BaseUrl;

// Runs the game for `seconds` against the server at `port`, probing the initializer at the end.
RunResult RunProbingInitializer(const TempFolder& data, int port, double seconds, Json scenario = Json::object());

// The initializer's report from the last probe of the run (null when none).
Json InitializerReport(const RunResult& run);

// The urls of the run's requests, in order, without their base.
std::vector<std::string> RequestPaths(const RunResult& run, const std::string& base);

// Reads the default content's projects.json.
Json DefaultProjects();
void WriteContent(const TempFolder& folder, const Json& projects);

// A copy of the default server content in `folder`, with its one project changed by `edit`.
// Returns the folder to pass as --content.
template <class Edit>
std::string EditedContent(const TempFolder& folder, Edit&& edit) {
  Json projects = DefaultProjects();
  edit(projects["Projects"][0]);
  WriteContent(folder, projects);
  return folder.path();
}

}  // namespace scenario_test
