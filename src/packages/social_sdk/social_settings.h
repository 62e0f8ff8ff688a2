#pragma once

#include <string>
#include <vector>

namespace packages::social {

// The social SDK's own project settings: app labels and app ids, first entry used. The mediation
// settings write the app id the mediation server sent into the first entry.
class SocialSettings {
 public:
  static SocialSettings& Instance();
  static void Unload();

  std::vector<std::string> appLabels{""};
  std::vector<std::string> appIds{""};
};

}  // namespace packages::social
