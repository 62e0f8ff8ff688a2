#pragma once

// The house-ad server's records and the catalogue entry built from them.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/member_table.h"

namespace hunt {

// One promoted project of the catalogue answer's first line ("Id" already rewritten to "Project").
struct CrossPromoId {
  int32_t Project = 0;
};

// One promo sentence of a project (the catalogue answer's second line).
struct PromoText {
  int32_t Project = 0;
  std::string PromoMessage;
};

// One creative of a project (the link answer).
struct CrossPromoURL {
  std::string Name;
  int32_t Project = 0;
  int32_t AdType = 0;        // a value of AdTypes; others are ignored
  std::string FileLink;      // relative to the creative base path, and to the persistent data folder
  std::string DownloadLink;  // the store page
};

// The members each record reads from an answer.
inline constexpr auto FieldsOf(std::type_identity<CrossPromoId>) {
  using engine::Field;
  return std::tuple{Field{"Project", &CrossPromoId::Project}};
}

inline constexpr auto FieldsOf(std::type_identity<PromoText>) {
  using engine::Field;
  return std::tuple{Field{"Project", &PromoText::Project}, Field{"PromoMessage", &PromoText::PromoMessage}};
}

inline constexpr auto FieldsOf(std::type_identity<CrossPromoURL>) {
  using engine::Field;
  return std::tuple{Field{"Name", &CrossPromoURL::Name}, Field{"Project", &CrossPromoURL::Project},
                    Field{"AdType", &CrossPromoURL::AdType}, Field{"FileLink", &CrossPromoURL::FileLink},
                    Field{"DownloadLink", &CrossPromoURL::DownloadLink}};
}

// The catalogue entry of one promoted project, in the order of the server's project list.
struct AdData {
  int32_t project = 0;
  std::optional<std::vector<std::string>> promoMessage;  // absent: the server sent none
  std::optional<std::string> name;
  std::optional<std::string> iconFileLink;  // the last icon record's link
  int32_t interstitialFileCounter = -1;
  std::vector<std::string> interstitialFileLink;
  int32_t videoFileCounter = -1;
  std::vector<std::string> videoFileLink;
  int32_t interstitialVideoCounter = -1;
  std::vector<std::string> interstitialVideoLink;
  std::optional<std::string> downloadLink;
};

}  // namespace hunt
