#pragma once

// Reader for the arrays the maker's servers send: always an object whose member "Data" is the array.

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace hunt {

class JsonHelper {
 public:
  // The elements of the "Data" array of `json`, each read with T's
  // from_json(const nlohmann::ordered_json&, T&). The text is parsed as it is, not wrapped.
  //
  // Failures throw, and callers catch them to end their request sequence:
  //   - text that is not JSON: nlohmann::ordered_json::parse_error;
  //   - JSON that is not an object, a "Data" that is not an array, or an element its reader
  //     refuses: nlohmann::ordered_json::type_error (or another nlohmann::ordered_json::exception).
  // All of them derive from nlohmann::ordered_json::exception. An object without "Data", or with
  // "Data": null, yields an empty array.
  template <class T>
  static std::vector<T> FromJson(std::string_view json) {
    return FromParsed<T>(nlohmann::ordered_json::parse(json));
  }
  // The same for an answer already parsed (by the bounded parser), without parsing it again.
  template <class T>
  static std::vector<T> FromParsed(const nlohmann::ordered_json& wrapper) {
    if (!wrapper.is_object()) {
      throw nlohmann::ordered_json::type_error::create(302, "the answer is not a JSON object", &wrapper);
    }
    std::vector<T> data;
    auto found = wrapper.find("Data");
    if (found == wrapper.end() || found->is_null()) return data;
    if (!found->is_array()) {
      throw nlohmann::ordered_json::type_error::create(302, "member \"Data\" is not an array", &*found);
    }
    data.reserve(found->size());
    for (const auto& element : *found) data.push_back(element.template get<T>());
    return data;
  }
};

}  // namespace hunt
