#pragma once

// The records held by the kit settings: one store entry of the project, one ad placement row.

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/member_table.h"
#include "foundation/enums.h"

namespace hunt {

// The project's entry on one store platform.
struct ProjectInfo {
  std::string ProjectName;
  Brands Brand = Brands::HollowpineGames;
  ProjectCategory Category = ProjectCategory::Action;
  std::string BundleIdentifier;
  std::string Version;
  int32_t BuildCode = 0;

  ProjectInfo() = default;
  ProjectInfo(std::string projectName, Brands brand, ProjectCategory category, std::string bundleIdentifier)
      : ProjectName(std::move(projectName)),
        Brand(brand),
        Category(category),
        BundleIdentifier(std::move(bundleIdentifier)) {}

  friend bool operator==(const ProjectInfo&, const ProjectInfo&) = default;
};

// One row of the ad placement table: at which moment, whether, and from where an ad is shown.
struct AdPlacements {
  bool Use = false;
  PlacementNames PlacementName = PlacementNames::MainMenu;
  PlacementTypes PlacementType = PlacementTypes::Network;

  AdPlacements() = default;
  AdPlacements(bool use, PlacementNames placementName, PlacementTypes placementType)
      : Use(use), PlacementName(placementName), PlacementType(placementType) {}

  friend bool operator==(const AdPlacements&, const AdPlacements&) = default;
};

// The members as the settings asset names them.
constexpr auto FieldsOf(std::type_identity<ProjectInfo>) {
  using engine::Field;
  return std::tuple{
      Field{"ProjectName", &ProjectInfo::ProjectName}, Field{"Brand", &ProjectInfo::Brand},
      Field{"Category", &ProjectInfo::Category},       Field{"BundleIdentifier", &ProjectInfo::BundleIdentifier},
      Field{"Version", &ProjectInfo::Version},         Field{"BuildCode", &ProjectInfo::BuildCode}};
}

constexpr auto FieldsOf(std::type_identity<AdPlacements>) {
  using engine::Field;
  return std::tuple{Field{"Use", &AdPlacements::Use}, Field{"PlacementName", &AdPlacements::PlacementName},
                    Field{"PlacementType", &AdPlacements::PlacementType}};
}

}  // namespace hunt
