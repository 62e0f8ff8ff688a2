#pragma once

#include <string>
#include <vector>

namespace packages::social {

// The social SDK's own project settings: app labels and app ids, first entry used. Loaded once
// from the resource "FacebookSettings" ({"AppLabels": [...], "AppIds": [...]}). The mediation
// settings write the app id the mediation server sent into the first entry.
class SocialSettings {
 public:
  static constexpr const char* kResourcePath = "FacebookSettings";

  // Loads the asset on first use; a member that is not a list of a few short strings keeps its
  // built-in value (logged).
  static SocialSettings& Instance();
  static void Unload();

  std::vector<std::string> appLabels{""};
  std::vector<std::string> appIds{""};
};

}  // namespace packages::social
