/*
 * Checks the shape of one analytics event and answers with the first problem found, or an empty
 * string when there is none. The Event member picks the set of rules, and members the rules do not
 * mention are ignored.
 */
#include "analytics.h"

#include <algorithm>
#include <initializer_list>

namespace huntserver {
namespace {

// A missing or non-string member counts as no match, so get_ref is reached with a string and
// cannot throw. The comparison is case-sensitive.
bool IsOneOf(const nlohmann::json& object, const char* name, std::initializer_list<const char*> names) {
  if (!object.contains(name) || !object.at(name).is_string()) return false;
  const auto& text = object.at(name).get_ref<const std::string&>();
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return text == n; });
}

bool IsString(const nlohmann::json& object, const char* name) {
  return object.contains(name) && object.at(name).is_string();
}

}  // namespace

std::string CheckEvent(const nlohmann::json& event) {
  if (!event.is_object()) return "not an object";
  if (IsOneOf(event, "Event", {"progression"})) {
    if (!IsOneOf(event, "Status", {"start", "complete", "fail"})) return "bad Status";
    // A missing Names becomes null here and fails the array test below, giving the same message as
    // a wrong type.
    const auto names = event.value("Names", nlohmann::json());
    if (!names.is_array() || names.empty() || names.size() > 2 ||
        !std::all_of(names.begin(), names.end(), [](const auto& n) { return n.is_string(); }))
      return "Names must be one or two strings";
    return "";
  }
  if (IsOneOf(event, "Event", {"ad"})) {
    if (!IsOneOf(event, "Action", {"show", "clicked"})) return "bad Action";
    if (!IsOneOf(event, "AdType", {"video", "interstitial", "offerwall", "banner"})) return "bad AdType";
    if (!IsString(event, "Sdk") || !IsString(event, "Placement")) return "Sdk and Placement must be strings";
    return "";
  }
  return "Event must be \"progression\" or \"ad\"";
}

}  // namespace huntserver
