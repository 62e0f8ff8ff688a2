#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/core/instance_registry.h"

namespace engine {

// Base addresses of the maker's servers, by service name: "Project", "Mediation", "Region",
// "Connectivity", "Analytics", "HouseAds". Read from the resource "Config/Servers" (an object of
// name to base address); `--server URL` or HUNTGAME_SERVER replaces every base with one address
// (huntgame-server plays them all). A base is http or https, without a trailing slash.
class ServerAddresses {
 public:
  // The base of `service`, or empty (with one log line per service) when none is set or valid.
  static std::string Base(std::string_view service);
  // Base + path ("/qnt/fetchproject.php"); empty when the base is.
  static std::string Url(std::string_view service, std::string_view path);
  // One base for every service; an empty text drops the override. False (and no change) when it
  // is not an http or https address.
  static bool SetOverride(std::string_view base);

  static void ResetForRun();

 private:
  static inline std::string override_;
  // Services already said to have no address this run: a retry every 30 s says it once.
  static inline std::set<std::string, std::less<>> unset_logged_;
  static inline const ResetHook kResetForRun{"ServerAddresses", &ServerAddresses::ResetForRun};
};

}  // namespace engine
