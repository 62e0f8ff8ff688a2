/*
 * Turns the text of a house-ad answer into typed records in one pass over a simdjson document.
 * ReadAnswerRecords checks the outer object and its array, ReadRecord walks the record type's
 * member table, and the ReadValue overload for the member's type converts each value. Any failure
 * goes through Refuse, which throws, so a caller gets the full list or none of it.
 */
#include "houseads/answer_records.h"

#include <simdjson.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/bounded_json.h"
#include "engine/core/member_table.h"
#include "foundation/json_members.h"
#include "houseads/ad_data.h"

namespace hunt {
namespace {

[[noreturn]] void Refuse(std::string_view which, std::string_view why) {
  throw std::runtime_error(fmt::format("{}: {}", which, why));
}

bool ReadValue(simdjson::dom::element value, int32_t& out) {
  int64_t number = 0;
  if (value.get_int64().get(number) != simdjson::SUCCESS) return false;
  // Checked before the cast because 2147483648 fits the 64-bit read but not the member; it is
  // refused, not wrapped to a negative number. On failure out keeps its value.
  if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(number);
  return true;
}

bool ReadValue(simdjson::dom::element value, std::string& out) {
  std::string_view text;
  if (value.get_string().get(text) != simdjson::SUCCESS) return false;
  // Copies the text, since the view points into the parser's memory, which is gone once
  // ReadAnswerRecords returns.
  out.assign(text);
  return true;
}

template <class Record>
Record ReadRecord(simdjson::dom::element element, std::string_view which) {
  simdjson::dom::object object;
  if (element.get_object().get(object) != simdjson::SUCCESS) Refuse(which, "a record is not an object");
  Record record;
  engine::ForEachField(engine::TableOf<Record>(), [&](const auto& field) {
    simdjson::dom::element member;
    // Leaves only the lambda, so the walk goes on to the next field. Members the table does not
    // name are never looked up and so are ignored.
    if (object.at_key(field.name).get(member) != simdjson::SUCCESS) return;  // absent: keeps its default
    if (!ReadValue(member, record.*field.member)) {
      Refuse(which, fmt::format("member \"{}\" is not {}", field.name, ExpectedKind(record.*field.member)));
    }
  });
  return record;
}

}  // namespace

template <class Record>
std::vector<Record> ReadAnswerRecords(std::string_view text, std::string_view which) {
  simdjson::dom::parser parser;
  // Sets the nesting limit that the parse below reports as DEPTH_ERROR.
  if (parser.allocate(text.size(), engine::json::kDefaultMaxDepth) != simdjson::SUCCESS) {
    Refuse(which, "it is too large to read");
  }
  simdjson::dom::element root;
  if (auto failure = parser.parse(text.data(), text.size()).get(root); failure != simdjson::SUCCESS) {
    Refuse(which, failure == simdjson::DEPTH_ERROR
                      ? fmt::format("it nests deeper than {} levels", engine::json::kDefaultMaxDepth)
                      : fmt::format("it is not valid JSON: {}", simdjson::error_message(failure)));
  }
  simdjson::dom::object wrapper;
  if (root.get_object().get(wrapper) != simdjson::SUCCESS) Refuse(which, "the answer is not a JSON object");
  std::vector<Record> records;
  simdjson::dom::element data;
  // Both {} and {"Data": null} give an empty list, not an error.
  if (wrapper.at_key("Data").get(data) != simdjson::SUCCESS || data.is_null()) return records;
  simdjson::dom::array array;
  if (data.get_array().get(array) != simdjson::SUCCESS) Refuse(which, "member \"Data\" is not an array");
  records.reserve(array.size());
  for (simdjson::dom::element element : array) records.push_back(ReadRecord<Record>(element, which));
  return records;
}

// The template's body is visible only here, so another record type needs its own line, and a
// ReadValue overload for any new member type.
template std::vector<CrossPromoId> ReadAnswerRecords(std::string_view, std::string_view);
template std::vector<PromoText> ReadAnswerRecords(std::string_view, std::string_view);
template std::vector<CrossPromoURL> ReadAnswerRecords(std::string_view, std::string_view);

}  // namespace hunt
