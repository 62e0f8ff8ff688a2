#include "houseads/ad_data.h"

#include <tuple>
#include <type_traits>

#include "engine/core/member_table.h"
#include "foundation/json_members.h"

namespace hunt {

constexpr auto FieldsOf(std::type_identity<CrossPromoId>) {
  using engine::Field;
  return std::tuple{Field{"Project", &CrossPromoId::Project}};
}

constexpr auto FieldsOf(std::type_identity<PromoText>) {
  using engine::Field;
  return std::tuple{Field{"Project", &PromoText::Project}, Field{"PromoMessage", &PromoText::PromoMessage}};
}

constexpr auto FieldsOf(std::type_identity<CrossPromoURL>) {
  using engine::Field;
  return std::tuple{Field{"Name", &CrossPromoURL::Name}, Field{"Project", &CrossPromoURL::Project},
                    Field{"AdType", &CrossPromoURL::AdType}, Field{"FileLink", &CrossPromoURL::FileLink},
                    Field{"DownloadLink", &CrossPromoURL::DownloadLink}};
}

void from_json(const nlohmann::ordered_json& json, CrossPromoId& record) { ReadServerRecord(json, record); }
void from_json(const nlohmann::ordered_json& json, PromoText& record) { ReadServerRecord(json, record); }
void from_json(const nlohmann::ordered_json& json, CrossPromoURL& record) { ReadServerRecord(json, record); }

}  // namespace hunt
