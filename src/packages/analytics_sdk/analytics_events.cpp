/*
 * Builds analytics events as JSON and checks the shape of existing ones. The two Make functions
 * validate their texts first and then translate enum values into the service's words through the
 * tables below. IsWellFormedEvent tests against the same tables and length limit, so a change to
 * the vocabulary reaches both building and checking.
 */
#include "packages/analytics_sdk/analytics_events.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace packages::analytics {
namespace {

using Json = nlohmann::ordered_json;

// The enums index these three tables, so the order here must match the order of the enumerators:
// ProgressionStatus::Fail is 2 and gives "fail".
constexpr std::array<const char*, 3> kStatuses{"start", "complete", "fail"};
constexpr std::array<const char*, 2> kActions{"show", "clicked"};
constexpr std::array<const char*, 4> kAdTypes{"video", "interstitial", "offerwall", "banner"};

bool FitsText(std::string_view text, const char* what, bool may_be_empty, std::string& error) {
  if (text.empty() && !may_be_empty) {
    error = fmt::format("the {} is empty", what);
    return false;
  }
  // The limit is inclusive and counts bytes: 256 pass, 257 are refused.
  if (text.size() > kMaxEventText) {
    error = fmt::format("the {} is longer than {} characters", what, kMaxEventText);
    return false;
  }
  return true;
}

bool IsShortString(const Json& value) {
  // The type test must come first, as get_ref throws on a value that is not a string.
  return value.is_string() && value.get_ref<const std::string&>().size() <= kMaxEventText;
}

template <size_t N>
bool IsOneOf(const Json& event, const char* name, const std::array<const char*, N>& words) {
  auto member = event.find(name);
  if (member == event.end() || !member->is_string()) return false;
  const auto& text = member->template get_ref<const std::string&>();
  return std::any_of(words.begin(), words.end(), [&](const char* word) { return text == word; });
}

bool HasShortString(const Json& event, const char* name) {
  auto member = event.find(name);
  return member != event.end() && IsShortString(*member);
}

}  // namespace

std::optional<Json> MakeProgressionEvent(ProgressionStatus status, std::string_view first, std::string_view second,
                                         std::string& error) {
  // Stops at the first text that fails, so the error describes that one.
  if (!FitsText(first, "progression name", false, error) || !FitsText(second, "second progression name", true, error))
    return std::nullopt;
  Json names = Json::array({std::string(first)});
  // A first name of "World" with an empty second gives ["World"], not ["World", ""].
  if (!second.empty()) names.push_back(std::string(second));
  return Json{{"Event", "progression"}, {"Status", kStatuses[static_cast<size_t>(status)]}, {"Names", names}};
}

std::optional<Json> MakeAdEvent(AdAction action, AdType type, std::string_view sdk, std::string_view placement,
                                std::string& error) {
  if (!FitsText(sdk, "ad SDK name", false, error) || !FitsText(placement, "placement", true, error))
    return std::nullopt;
  return Json{{"Event", "ad"},
              {"Action", kActions[static_cast<size_t>(action)]},
              {"AdType", kAdTypes[static_cast<size_t>(type)]},
              {"Sdk", std::string(sdk)},
              {"Placement", std::string(placement)}};
}

bool IsWellFormedEvent(const Json& event) {
  if (!event.is_object()) return false;
  if (IsOneOf(event, "Event", std::array<const char*, 1>{"progression"})) {
    auto names = event.find("Names");
    // The exact size rules out extra members: three required names in an object of three leave no
    // room for another. The checks run left to right, so names is dereferenced only after it is
    // known to exist.
    return event.size() == 3 && IsOneOf(event, "Status", kStatuses) && names != event.end() && names->is_array() &&
           !names->empty() && names->size() <= 2 && std::all_of(names->begin(), names->end(), IsShortString);
  }
  if (IsOneOf(event, "Event", std::array<const char*, 1>{"ad"})) {
    // Five required members and a size of five, by the same reasoning.
    return event.size() == 5 && IsOneOf(event, "Action", kActions) && IsOneOf(event, "AdType", kAdTypes) &&
           HasShortString(event, "Sdk") && HasShortString(event, "Placement");
  }
  // An unknown or missing "Event" is refused.
  return false;
}

}  // namespace packages::analytics
