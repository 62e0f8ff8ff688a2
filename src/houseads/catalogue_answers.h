#pragma once

// Reading the house-ad server's two catalogue answers, as JSON from outside: each line is parsed
// with the bounded parser before the array reader copies anything.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "houseads/ad_data.h"

namespace hunt {

// The catalogue answer: line 1's projects (its "Id" members read as "Project") and line 2's promo
// records; an answer of one line has no promo records. False with `error` set (one line, for a
// log) when a line is not a readable "Data" array.
bool ReadCatalogueAnswer(std::string_view answer, std::vector<int32_t>& projects, std::vector<PromoText>& promos,
                         std::string& error);

// The link answer's records; false with `error` set when it is not a readable "Data" array.
bool ReadLinkAnswer(std::string_view answer, std::vector<CrossPromoURL>& links, std::string& error);

}  // namespace hunt
