#pragma once

// The house-ad server's answers ({"Data": [records]}) read straight into records with simdjson. A
// link answer for a thousand promoted games is about a megabyte, which the general JSON reader
// takes several milliseconds over at start-up. The rules are JsonHelper's and ReadServerRecord's:
// members by exact name through the record's member table, absent ones keep their defaults, a
// member of another kind (null included) or a number past 32 bits refuses the whole answer.

#include <string_view>
#include <vector>

namespace hunt {

// The records of the answer's "Data" array; none when it has no "Data" or "Data" is null. Throws
// std::runtime_error "<which>: <reason>" for text that is not JSON, nests deeper than the bounded
// reader allows, is not an object, has a "Data" that is not an array, or holds a record its table
// refuses. Defined for CrossPromoId, PromoText and CrossPromoURL.
template <class Record>
std::vector<Record> ReadAnswerRecords(std::string_view text, std::string_view which);

}  // namespace hunt
