/*
 * Replaces the kit's authored settings with the server's at start-up, in a chain of coroutines: a
 * connectivity check that repeats until it succeeds, then the project record, then the ad
 * placements. Each step starts the next only after its own success, and ad mediation is
 * initialized once the project record is in force. Answers are read completely into local records
 * before any setting is touched, so a bad one leaves the current settings standing. phase_ tracks
 * the chain for Report; a failure after the connectivity check ends it without a retry.
 */
#include "flow/qnt_initializer.h"

#include <fmt/format.h>

#include <memory>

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

// Covers every phase by name for Report; the question mark is reached only by a value outside the
// enumeration.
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

// The form of both project requests, fields in the server's order; none (logged) while the
// project has no number.
std::optional<WebRequest::Form> ProjectForm(bool withVersion) {
  // A project number of -1 means none is assigned. Callers get no form, send nothing and set the
  // phase to Failed.
  if (QNTSettings::GetProjectID() == -1) {
    SharedUtils::ShowError_QNT("Project Id hasn't been assigned. Please sync this project !");
    return std::nullopt;
  }
  WebRequest::Form form = {{"ProjectId", std::to_string(QNTSettings::GetProjectID())},
                           {"Signature", QNTSettings::GetSignature()}};
  // Inserted between the signature and the platform to keep the field order. Only the project
  // record request asks for it; the placements request does not.
  if (withVersion) form.emplace_back("Version", engine::Application::version());
  form.emplace_back("Platform", std::string(EnumName(QNTSettings::GetPlatform())));
  return form;
}

// Logs the transfer's own error text when it did not succeed.
bool Succeeded(const WebRequest& request) {
  // Says only that the transfer worked. Whether the text is an error message or usable data is
  // decided later by the two Handle methods.
  if (request.result() == WebRequest::Result::Success) return true;
  SharedUtils::ShowError_QNT(request.error());
  return false;
}

}  // namespace

// Lets the JSON library convert array elements to this type. It is found by argument-dependent
// lookup, so it must stay in the type's own namespace and outside the unnamed one.
void from_json(const nlohmann::ordered_json& json, AdPlacementsServer& data) { ReadServerRecord(json, data); }

// Returns a complete record, or nothing with the cause in error; it changes no settings itself.
std::optional<QNT_Initializer::QNTVariables> QNT_Initializer::ReadProjectRecord(std::string_view answer,
                                                                                std::string& error) {
  auto parsed = engine::json::ParseBounded(answer, error);
  if (!parsed) return std::nullopt;
  QNTVariables record;
  // A member of the wrong type makes the library throw. Turning that into error text keeps the
  // exception from leaving through the coroutine that handles the answer.
  try {
    ReadServerRecord(*parsed, record);
  } catch (const nlohmann::ordered_json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  return record;
}

// All or nothing: one row with an unknown name rejects the whole table, so a partly understood
// answer never replaces the placements in force.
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
      // Rows are counted from 0. A third row with a known placement but an unknown type gives "row
      // 2 names no placement type"; if both are unknown, the placement is the one reported.
      error = fmt::format("row {} names no {}", i, name ? "placement type" : "placement");
      return std::nullopt;
    }
    // The server sends the switch as a number; any value other than 0 turns the placement on.
    placements.emplace_back(rows[i].Use != 0, *name, *type);
  }
  return placements;
}

// Screens for a server error message first and parses second, since the two failures are reported
// differently. False means the settings were not changed and tells FetchProjectData to stop.
bool QNT_Initializer::HandleProjectAnswer(std::string_view answer) {
  if (SharedUtils::HasError_QNT(answer, false)) {
    SharedUtils::ShowError_QNT("Project record not synced to server for Project ID: " + ProjectAndPlatform());
    return false;
  }
  std::string error;
  auto record = ReadProjectRecord(answer, error);
  if (!record) {
    LogUnusableAnswer("project record", error);
    return false;
  }
  QNTSettings::OverrideProjectSettings(record->TestAds, record->ShowAds, record->ShowCrossPromo, record->EnableLog,
                                       static_cast<CampaignType>(record->CampaignType),
                                       static_cast<CampaignType>(record->CampaignOverride));
  // Still under the log switch as it stood before the answer; the push below refreshes it.
  SharedUtils::ShowMessage_QNT("Project record fetched from server for Project ID: " + ProjectAndPlatform());
  // Must follow the override above, because it passes on the settings as they stand at that
  // moment.
  OverrideSharedData();
  return true;
}

// Works like HandleProjectAnswer, but a failure here does not take back the project record applied
// earlier.
bool QNT_Initializer::HandlePlacementsAnswer(std::string_view answer) {
  // "failed" is not tested: a good table names LevelFailed.
  if (SharedUtils::HasError_QNT(answer, true)) {
    SharedUtils::ShowError_QNT("Project ad placements were not synced to server for Project ID: " +
                               ProjectAndPlatform());
    return false;
  }
  std::string error;
  auto placements = ReadPlacements(answer, error);
  if (!placements) {
    LogUnusableAnswer("ad placements", error);
    return false;
  }
  // The finished list is handed over as a new object in one step instead of editing the current
  // one row by row.
  QNTSettings::OverridePlacements(std::make_shared<QNTSettings::PlacementList>(std::move(*placements)));
  SharedUtils::ShowMessage_QNT("Project ad placements fetched from server for Project ID: " + ProjectAndPlatform());
  return true;
}

void QNT_Initializer::Start() {
  // The checks and requests run as coroutines of this component and may outlast the first scene,
  // so its object must survive scene changes.
  engine::DontDestroyOnLoad(&gameObject());
  // Shares the authored settings before any request, so other code has values to work with while
  // the server has not answered or cannot be reached.
  OverrideSharedData();
  StartCoroutine(CheckInternetConnection(0));
}

// Start passes 0 for an immediate first try; later tries pass the retry delay. The number of tries
// has no limit.
engine::Routine QNT_Initializer::CheckInternetConnection(float waitTime) {
  phase_ = Phase::Waiting;
  // Waits in real time, so a pause that lowers the time scale does not hold up the retry.
  co_await engine::WaitForSecondsRealtime{waitTime};
  phase_ = Phase::CheckingConnection;
  ++connectivity_checks_;
  auto request = WebRequest::Get(engine::ServerAddresses::Url("Connectivity", "/generate_204"));
  co_await request;
  if (request->result() != WebRequest::Result::Success) {
    SharedUtils::ShowMessage_QNT(
        "Could not connect to server. Please check your internet connection. Trying again after 1 minute.");
    // The retry is a fresh coroutine and this one ends, so only one check is under way at a time.
    StartCoroutine(CheckInternetConnection(kRetrySeconds));
    co_return;
  }
  SharedUtils::ShowMessage_QNT("Internet connection is available. Initializing the framework !");
  StartCoroutine(FetchProjectData());
}

engine::Routine QNT_Initializer::FetchProjectData() {
  auto form = ProjectForm(true);
  if (!form) {
    phase_ = Phase::Failed;
    co_return;
  }
  phase_ = Phase::FetchingProject;
  auto request = WebRequest::Post(engine::ServerAddresses::Url("Project", "/qnt/fetchproject.php"), *form);
  co_await request;
  // Set to Failed in advance, so both early exits on the next line leave the right phase behind.
  // Success overwrites it at once.
  phase_ = Phase::Failed;
  if (!Succeeded(*request) || !HandleProjectAnswer(request->text())) co_return;
  // Set before the next coroutine starts, so that a phase set by FetchProjectPlacements is not
  // overwritten here.
  phase_ = Phase::FetchingPlacements;
  StartCoroutine(FetchProjectPlacements());
  // Initialized only after the project record is applied, but without waiting for the placements
  // answer. A missing instance is just a warning, as the placements request has already been
  // started.
  if (auto* mediation = Brokett::Instance()) {
    mediation->Initialize();
  } else {
    SharedUtils::ShowWarning_QNT("Brokett Instance Not Available !");
  }
}

engine::Routine QNT_Initializer::FetchProjectPlacements() {
  auto form = ProjectForm(false);
  if (!form) {
    phase_ = Phase::Failed;
    co_return;
  }
  auto request = WebRequest::Post(engine::ServerAddresses::Url("Project", "/qnt/fetchadplacements.php"), *form);
  co_await request;
  // The same advance marking as in FetchProjectData: only an answer that was applied gets past the
  // next line to Done.
  phase_ = Phase::Failed;
  if (!Succeeded(*request) || !HandlePlacementsAnswer(request->text())) co_return;
  placements_applied_ = true;
  phase_ = Phase::Done;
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
  // The placement list may be unset; the report then carries an empty array, so the field is
  // always present.
  if (settings.AdPlacement) {
    for (const auto& row : *settings.AdPlacement) rows.push_back(ToJsonValue(row));
  }
  fields["AdPlacement"] = std::move(rows);
}

}  // namespace hunt
