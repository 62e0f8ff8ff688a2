#include "flow/qnt_initializer.h"

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/bounded_json.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/web/server_addresses.h"
#include "engine/web/web_request.h"
#include "foundation/json_helper.h"
#include "foundation/json_members.h"
#include "foundation/qnt_settings.h"
#include "foundation/shared_utils.h"
#include "mediation/brokett.h"
#include "mediation/shared_identity.h"

namespace hunt {
namespace {

using engine::WebRequest;

constexpr std::string_view kProjectIdMissing = "Project Id hasn't been assigned. Please sync this project !";

std::string_view PhaseName(QNT_Initializer::Phase phase) {
  switch (phase) {
    case QNT_Initializer::Phase::Waiting:
      return "Waiting";
    case QNT_Initializer::Phase::CheckingConnection:
      return "CheckingConnection";
    case QNT_Initializer::Phase::FetchingProject:
      return "FetchingProject";
    case QNT_Initializer::Phase::FetchingPlacements:
      return "FetchingPlacements";
    case QNT_Initializer::Phase::Done:
      return "Done";
    case QNT_Initializer::Phase::Failed:
      return "Failed";
  }
  return "?";
}

// "<number> - Platform: <name>", the tail of every fetch's result line.
std::string ProjectAndPlatform() {
  return fmt::format("{} - Platform: {}", QNTSettings::GetProjectID(), EnumName(QNTSettings::GetPlatform()));
}

// An answer the server meant as a success but that the kit cannot use: always logged, whatever
// the kit's log switch, because nothing else would say why the authored settings stayed.
void LogUnusableAnswer(std::string_view what, std::string_view error) {
  engine::Debug::LogWarning(
      fmt::format("QNT_Initializer: the {} answer is not usable ({}); keeping the authored settings.", what, error));
}

bool Succeeded(const WebRequest& request) {
  if (request.result() == WebRequest::Result::Success) return true;
  SharedUtils::ShowError_QNT(request.error());
  return false;
}

}  // namespace

void from_json(const nlohmann::ordered_json& json, AdPlacementsServer& data) { ReadServerRecord(json, data); }

std::optional<QNT_Initializer::QNTVariables> QNT_Initializer::ReadProjectRecord(std::string_view answer,
                                                                                std::string& error) {
  auto parsed = engine::json::ParseBounded(answer, error);
  if (!parsed) return std::nullopt;
  QNTVariables record;
  try {
    ReadServerRecord(*parsed, record);
  } catch (const nlohmann::ordered_json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  return record;
}

std::optional<std::vector<AdPlacements>> QNT_Initializer::ReadPlacements(std::string_view answer, std::string& error) {
  // The depth check first: JsonHelper parses whatever it is given.
  if (!engine::json::ParseBounded(answer, error)) return std::nullopt;
  std::vector<AdPlacementsServer> rows;
  try {
    rows = JsonHelper::FromJson<AdPlacementsServer>(answer);
  } catch (const nlohmann::ordered_json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  std::vector<AdPlacements> placements;
  placements.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    auto name = EnumParse<PlacementNames>(rows[i].Placement);
    auto type = EnumParse<PlacementTypes>(rows[i].PlacementType);
    if (!name || !type) {
      error = fmt::format("row {} names no {}", i, name ? "placement type" : "placement");
      return std::nullopt;
    }
    placements.emplace_back(rows[i].Use != 0, *name, *type);
  }
  return placements;
}

void QNT_Initializer::Start() {
  engine::DontDestroyOnLoad(&gameObject());
  OverrideSharedData();
  StartCoroutine(CheckInternetConnection(0));
}

engine::Routine QNT_Initializer::CheckInternetConnection(float waitTime) {
  phase_ = Phase::Waiting;
  co_await engine::WaitForSecondsRealtime{waitTime};
  phase_ = Phase::CheckingConnection;
  ++connectivity_checks_;
  auto request = WebRequest::Get(engine::ServerAddresses::Url("Connectivity", "/generate_204"));
  co_await request;
  if (request->result() != WebRequest::Result::Success) {
    SharedUtils::ShowMessage_QNT(
        "Could not connect to server. Please check your internet connection. Trying again after 1 minute.");
    StartCoroutine(CheckInternetConnection(kRetrySeconds));
    co_return;
  }
  SharedUtils::ShowMessage_QNT("Internet connection is available. Initializing the framework !");
  StartCoroutine(FetchProjectData());
}

engine::Routine QNT_Initializer::FetchProjectData() {
  if (QNTSettings::GetProjectID() == -1) {
    SharedUtils::ShowError_QNT(kProjectIdMissing);
    phase_ = Phase::Failed;
    co_return;
  }
  phase_ = Phase::FetchingProject;
  const WebRequest::Form form = {{"ProjectId", std::to_string(QNTSettings::GetProjectID())},
                                 {"Signature", QNTSettings::GetSignature()},
                                 {"Version", engine::Application::version()},
                                 {"Platform", std::string(EnumName(QNTSettings::GetPlatform()))}};
  auto request = WebRequest::Post(engine::ServerAddresses::Url("Project", "/qnt/fetchproject.php"), form);
  co_await request;
  phase_ = Phase::Failed;
  if (!Succeeded(*request)) co_return;
  if (SharedUtils::HasError_QNT(request->text(), false)) {
    SharedUtils::ShowError_QNT("Project record not synced to server for Project ID: " + ProjectAndPlatform());
    co_return;
  }
  std::string error;
  auto record = ReadProjectRecord(request->text(), error);
  if (!record) {
    LogUnusableAnswer("project record", error);
    co_return;
  }
  QNTSettings::OverrideProjectSettings(record->TestAds, record->ShowAds, record->ShowCrossPromo, record->EnableLog,
                                       static_cast<CampaignType>(record->CampaignType),
                                       static_cast<CampaignType>(record->CampaignOverride));
  // Still under the log switch as it stood before the answer; the push below refreshes it.
  SharedUtils::ShowMessage_QNT("Project record fetched from server for Project ID: " + ProjectAndPlatform());
  OverrideSharedData();
  phase_ = Phase::FetchingPlacements;
  StartCoroutine(FetchProjectPlacements());
  if (auto* mediation = Brokett::Instance()) {
    mediation->Initialize();
  } else {
    SharedUtils::ShowWarning_QNT("Brokett Instance Not Available !");
  }
}

engine::Routine QNT_Initializer::FetchProjectPlacements() {
  if (QNTSettings::GetProjectID() == -1) {
    SharedUtils::ShowError_QNT(kProjectIdMissing);
    phase_ = Phase::Failed;
    co_return;
  }
  const WebRequest::Form form = {{"ProjectId", std::to_string(QNTSettings::GetProjectID())},
                                 {"Signature", QNTSettings::GetSignature()},
                                 {"Platform", std::string(EnumName(QNTSettings::GetPlatform()))}};
  auto request = WebRequest::Post(engine::ServerAddresses::Url("Project", "/qnt/fetchadplacements.php"), form);
  co_await request;
  phase_ = Phase::Failed;
  if (!Succeeded(*request)) co_return;
  // "failed" is not tested: a good table names LevelFailed.
  if (SharedUtils::HasError_QNT(request->text(), true)) {
    SharedUtils::ShowError_QNT("Project ad placements were not synced to server for Project ID: " +
                               ProjectAndPlatform());
    co_return;
  }
  std::string error;
  auto placements = ReadPlacements(request->text(), error);
  if (!placements) {
    LogUnusableAnswer("ad placements", error);
    co_return;
  }
  QNTSettings::OverridePlacements(std::make_shared<QNTSettings::PlacementList>(std::move(*placements)));
  placements_applied_ = true;
  phase_ = Phase::Done;
  SharedUtils::ShowMessage_QNT("Project ad placements fetched from server for Project ID: " + ProjectAndPlatform());
}

void QNT_Initializer::Report(nlohmann::ordered_json& fields) const {
  fields["Phase"] = PhaseName(phase_);
  fields["ConnectivityChecks"] = connectivity_checks_;
  fields["PlacementsFromServer"] = placements_applied_;
  // The kit settings this component overrides, as they stand now.
  const auto& settings = QNTSettings::Instance();
  fields["EnableAdvertisements"] = settings.EnableAdvertisements;
  fields["EnableTestAds"] = settings.EnableTestAds;
  fields["EnableCrossPromo"] = settings.EnableCrossPromo;
  fields["EnableLogs"] = settings.EnableLogs;
  fields["CampaignType"] = ReportValue(settings.CampaignType);
  fields["ReceiveUniversalAds"] = ReportValue(settings.ReceiveUniversalAds);
  auto rows = nlohmann::ordered_json::array();
  if (settings.AdPlacement) {
    for (const auto& row : *settings.AdPlacement) rows.push_back(ToJsonValue(row));
  }
  fields["AdPlacement"] = std::move(rows);
}

}  // namespace hunt
