#pragma once

// The identity of the running project, shared by the kit, the mediation library and the house-ad
// library, with their two switchable log channels and the error test for server answers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/enums.h"

namespace hunt {

// The project meta file beside an editable project. It has no members; only its presence and
// validity matter.
struct ProjectMeta {};

// One mediation key of one platform, input of the mediation settings' key override.
struct MediationData {
  std::string MediationKey;
  std::string Platform;  // a member name of Platforms
};

// Members by exact name; absent members stay empty; a member of another type throws the reader's
// type error (see JsonHelper).
void from_json(const nlohmann::ordered_json& json, MediationData& data);

class SharedUtils {
 public:
  // Process-wide identity. Filled from the kit settings at start-up; readers use the fields
  // directly. Signature is a credential: never log or trace it.
  static inline int32_t ProjectID = -1;  // -1: not assigned
  static inline std::string Signature;
  static inline bool EnableLogs = false;
  static inline bool TestAds = false;
  static inline Brands Brand = Brands::HollowpineGames;
  static inline Platforms Platform = Platforms::Google;
  static inline ProjectCategory Category = ProjectCategory::Action;
  static inline Orientation GameOrientation = Orientation::Landscape;

  static int32_t GetProjectId() { return ProjectID; }

  // Where the project meta file would be: <project root>/ProjectSettings/ProjectMeta.asset, the
  // project root being the parent of the assets folder that holds the Resources tree.
  static std::string GetSavePath();
  // The meta file parsed, or nullopt when it is missing or is not a JSON object (logged).
  static std::optional<ProjectMeta> GetMeta();

  // Server scripts answer failures with plain text. These test the lower-cased answer for the words
  // "failed", "sorry", "invalid", "mismatch"; the kit's test skips "failed" when `ignore` is true
  // (a placements answer names LevelFailed).
  static bool HasError_BK(std::string_view query);
  static bool HasError_QNT(std::string_view query, bool ignore);

  // Kit log ("Quennet: " + message) and mediation/house-ad log ("Coinwright: " + message).
  // All six write at information level, and only while EnableLogs is on.
  static void ShowMessage_QNT(std::string_view message);
  static void ShowWarning_QNT(std::string_view message);
  static void ShowError_QNT(std::string_view message);
  static void ShowMessage_BK(std::string_view message);
  static void ShowWarning_BK(std::string_view message);
  static void ShowError_BK(std::string_view message);

  // Back to the values before any writer ran (tests, the headless runner between runs).
  static void ResetIdentity();
};

}  // namespace hunt
