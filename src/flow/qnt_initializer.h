#pragma once

// The start-up fetch: copies the project's identity into the shared identity, waits until the
// maker's servers can be reached, then asks the project server for the project record and the ad
// placement table, overrides the kit settings with them in memory and starts the mediation
// controller. Sits in the first scene and survives scene changes; the splash never waits for it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/member_table.h"
#include "engine/core/routine.h"
#include "foundation/settings_records.h"

namespace hunt {

// One placement as the project server sends it.
struct AdPlacementsServer {
  std::string Placement;      // a PlacementNames member name
  std::string PlacementType;  // a PlacementTypes member name
  int32_t Use = 0;            // 0 off, anything else on
};

void from_json(const nlohmann::ordered_json& json, AdPlacementsServer& data);

class QNT_Initializer : public engine::Component {
 public:
  // The project record as the server sends it; a missing member keeps the value below.
  struct QNTVariables {
    bool TestAds = false;
    bool ShowAds = true;
    bool ShowCrossPromo = false;
    bool EnableLog = false;
    int32_t CampaignType = 0;
    int32_t CampaignOverride = 0;
  };

  // Where the run is, for probes.
  enum class Phase { Waiting, CheckingConnection, FetchingProject, FetchingPlacements, Done, Failed };

  // The project record out of an answer text; nullopt with `error` set for anything that is not
  // one JSON object with members of the right kinds.
  static std::optional<QNTVariables> ReadProjectRecord(std::string_view answer, std::string& error);
  // The placement table out of an answer text, every row a member name (or a decimal value);
  // nullopt with `error` set when the answer or any row is not one.
  static std::optional<std::vector<AdPlacements>> ReadPlacements(std::string_view answer, std::string& error);

  // Steps after a good transfer: the error-word test, the reading, the override of the kit
  // settings and the result line. False when the answer was refused (logged) and nothing changed.
  static bool HandleProjectAnswer(std::string_view answer);
  static bool HandlePlacementsAnswer(std::string_view answer);

  // How long the connectivity check waits after a failure, in seconds of real time.
  static constexpr float kRetrySeconds = 30;

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;

 private:
  engine::Routine CheckInternetConnection(float waitTime);
  engine::Routine FetchProjectData();
  engine::Routine FetchProjectPlacements();

  Phase phase_ = Phase::Waiting;
  int32_t connectivity_checks_ = 0;
  bool placements_applied_ = false;
};

constexpr auto FieldsOf(std::type_identity<AdPlacementsServer>) {
  using engine::Field;
  return std::tuple{Field{"Placement", &AdPlacementsServer::Placement},
                    Field{"PlacementType", &AdPlacementsServer::PlacementType}, Field{"Use", &AdPlacementsServer::Use}};
}

constexpr auto FieldsOf(std::type_identity<QNT_Initializer::QNTVariables>) {
  using engine::Field;
  using Record = QNT_Initializer::QNTVariables;
  return std::tuple{Field{"TestAds", &Record::TestAds},
                    Field{"ShowAds", &Record::ShowAds},
                    Field{"ShowCrossPromo", &Record::ShowCrossPromo},
                    Field{"EnableLog", &Record::EnableLog},
                    Field{"CampaignType", &Record::CampaignType},
                    Field{"CampaignOverride", &Record::CampaignOverride}};
}

}  // namespace hunt
