/*
 * Lets the JSON library convert answer objects into the three house-ad records by handing each one
 * to the shared ReadServerRecord.
 */
#include "houseads/ad_data.h"

#include "foundation/json_members.h"

namespace hunt {

void from_json(const nlohmann::ordered_json& json, CrossPromoId& record) { ReadServerRecord(json, record); }
void from_json(const nlohmann::ordered_json& json, PromoText& record) { ReadServerRecord(json, record); }
void from_json(const nlohmann::ordered_json& json, CrossPromoURL& record) { ReadServerRecord(json, record); }

}  // namespace hunt
