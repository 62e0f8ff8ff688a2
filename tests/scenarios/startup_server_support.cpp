/*
 * Connects a game run to a local server and reads the outcome back from the trace. A test picks a
 * port or starts a server, runs the game with a probe of the initializer just before the end, then
 * extracts the report and the request paths from the result. Content helpers write a changed
 * project file beside the default region file, giving a server a complete folder.
 */
#include "scenarios/startup_server_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace scenario_test {

// Port 0 in the zeroed address makes the system choose a free port, which getsockname then reads
// back in network byte order.
int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    throw std::runtime_error("bind");
  }
  close(fd);
  return ntohs(address.sin_port);
}

RunResult RunProbingInitializer(const TempFolder& data, int port, double seconds, Json scenario) {
  scenario["seconds"] = seconds;
  if (!scenario.contains("steps")) scenario["steps"] = Json::array();
  // The probe must fall inside the run: for 3 seconds it happens at 2.95.
  scenario["steps"].push_back({{"at", seconds - 0.05}, {"probe", "QNT_Initializer"}});
  return RunGame(data, scenario, {"--server", BaseUrl(port)});
}

Json InitializerReport(const RunResult& run) {
  auto probes = run.Events("probe");
  // Searching backwards finds the final state even when the scenario probed earlier.
  for (auto it = probes.rbegin(); it != probes.rend(); ++it) {
    if ((*it)["path"] == "QNT_Initializer") return (*it)["components"]["QNT_Initializer"];
  }
  return nullptr;
}

std::vector<std::string> RequestPaths(const RunResult& run, const std::string& base) {
  std::vector<std::string> paths;
  for (auto& event : run.Events("http")) {
    std::string url = event.value("url", "");
    // A url on another host stays whole, so it cannot pass for a path of this server.
    paths.push_back(url.starts_with(base) ? url.substr(base.size()) : url);
  }
  return paths;
}

Json DefaultProjects() { return Json::parse(ReadFile(std::string(HUNTGAME_SERVER_CONTENT) + "/projects.json")); }

void WriteContent(const TempFolder& folder, const Json& projects) {
  WriteFile(folder.File("projects.json"), projects.dump(2));
  std::filesystem::copy_file(std::string(HUNTGAME_SERVER_CONTENT) + "/region.json", folder.File("region.json"),
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace scenario_test
