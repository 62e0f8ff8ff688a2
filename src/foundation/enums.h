#pragma once

// Every enumeration shared between the kit, the mediation library and the house-ad library, with
// the numeric values that servers, content data and scene names rely on; each is defined once, as a
// list from which both the enum and its name table are made. Member names are used as text in
// several places (scene names, server fields, resource names), so they are exact and case-sensitive.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace hunt {

// ---------------------------------------------------------------------------------------------
// Names and values. One table per enumeration (EnumTraits<E>::kEntries) drives every conversion.

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

template <class E>
struct EnumTraits;  // specialised below for each enumeration

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumTraits<E>::kEntries;
};

// The member name of `value`; empty when no member has that value.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  for (const auto& entry : EnumTraits<E>::kEntries) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

// The member with exactly this name (case-sensitive); nullopt for any other text.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& entry : EnumTraits<E>::kEntries) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

// The member with this numeric value; nullopt when no member has it.
template <NamedEnum E>
constexpr std::optional<E> EnumFromValue(int32_t value) {
  for (const auto& entry : EnumTraits<E>::kEntries) {
    if (static_cast<int32_t>(entry.value) == value) return entry.value;
  }
  return std::nullopt;
}

template <NamedEnum E>
constexpr int32_t EnumValue(E value) {
  return static_cast<int32_t>(value);
}

// Decimal text of a 32-bit signed integer ("-12", "7"); nullopt for anything else.
std::optional<int32_t> ParseDecimalInt32(std::string_view text);

// How server records name enumerations: an exact member name, or a decimal number that is taken
// as the value itself even when no member has it.
template <NamedEnum E>
std::optional<E> EnumParse(std::string_view text) {
  if (auto member = EnumFromName<E>(text)) return member;
  if (auto number = ParseDecimalInt32(text)) return static_cast<E>(*number);
  return std::nullopt;
}

// One definition per enumeration: an X-macro list of (member, value) from which both the enum and
// its name table are made, so a member can never be missing from the table or misspelt in it.
#define HUNT_ENUM_DECLARE_MEMBER(member, value) member = value,
#define HUNT_ENUM_TABLE_ENTRY(member, value) ::hunt::EnumEntry<E>{E::member, #member},
#define HUNT_NAMED_ENUM(Name, MEMBERS)                                    \
  enum class Name : int32_t { MEMBERS(HUNT_ENUM_DECLARE_MEMBER) };        \
  template <>                                                             \
  struct EnumTraits<Name> {                                               \
    using E = Name;                                                       \
    static constexpr std::array kEntries{MEMBERS(HUNT_ENUM_TABLE_ENTRY)}; \
  };

// clang-format off
#define HUNT_SCENES_MEMBERS(X) \
  X(SplashScreen, 0) \
  X(LoadingScreen, 1) \
  X(MainMenu, 2) \
  X(LevelSelection, 3) \
  X(PlayerSelection, 4) \
  X(GamePlay, 5)
// clang-format on
HUNT_NAMED_ENUM(Scenes, HUNT_SCENES_MEMBERS)

// clang-format off
#define HUNT_GAME_MODE_MEMBERS(X) \
  X(LevelMode, 0) \
  X(SurvivalMode, 1)
// clang-format on
HUNT_NAMED_ENUM(GameMode, HUNT_GAME_MODE_MEMBERS)

// clang-format off
#define HUNT_SOUND_TYPE_MEMBERS(X) \
  X(GameSplash, 0) \
  X(MenusMusic, 1) \
  X(GamePlayMusic, 2) \
  X(LevelComplete, 3) \
  X(LevelFailed, 4) \
  X(ButtonPressed, 5) \
  X(CountDown, 6) \
  X(VirtualItemPurchased, 7)
// clang-format on
HUNT_NAMED_ENUM(SoundType, HUNT_SOUND_TYPE_MEMBERS)

// clang-format off
#define HUNT_GAME_STATE_MEMBERS(X) \
  X(None, 0) \
  X(GamePaused, 1) \
  X(GameResumed, 2) \
  X(GameWin, 3) \
  X(GameLoose, 4)
// clang-format on
HUNT_NAMED_ENUM(GameState, HUNT_GAME_STATE_MEMBERS)

// clang-format off
#define HUNT_ITEM_PURCHASE_TYPES_MEMBERS(X) \
  X(None, 0) \
  X(LevelBased, 1) \
  X(VirtualItem, 2) \
  X(CurrencyItem, 3) \
  X(VirtualOrCurrencyItem, 4)
// clang-format on
HUNT_NAMED_ENUM(ItemPurchaseTypes, HUNT_ITEM_PURCHASE_TYPES_MEMBERS)

// clang-format off
#define HUNT_CURRENCY_TYPES_MEMBERS(X) \
  X(Coins, 0) \
  X(Other, 1)
// clang-format on
HUNT_NAMED_ENUM(CurrencyTypes, HUNT_CURRENCY_TYPES_MEMBERS)

// clang-format off
#define HUNT_ORIENTATION_MEMBERS(X) \
  X(Landscape, 0) \
  X(Portrait, 1)
// clang-format on
HUNT_NAMED_ENUM(Orientation, HUNT_ORIENTATION_MEMBERS)

// clang-format off
#define HUNT_BRANDS_MEMBERS(X) \
  X(HollowpineGames, 0) \
  X(EmberquillStudio, 1) \
  X(Greyloom, 2) \
  X(DuskharborGames, 3)
// clang-format on
HUNT_NAMED_ENUM(Brands, HUNT_BRANDS_MEMBERS)

// clang-format off
#define HUNT_PLATFORMS_MEMBERS(X) \
  X(Google, 0) \
  X(Apple, 1) \
  X(Amazon, 2) \
  X(UDP, 3)
// clang-format on
HUNT_NAMED_ENUM(Platforms, HUNT_PLATFORMS_MEMBERS)

// The player's region as the privacy consent sees it.
// clang-format off
#define HUNT_EEA_REGION_STATUS_MEMBERS(X) \
  X(Unknown, 0) \
  X(InEEA, 1) \
  X(NotInEEA, 2)
// clang-format on
HUNT_NAMED_ENUM(EEARegionStatus, HUNT_EEA_REGION_STATUS_MEMBERS)

// clang-format off
#define HUNT_PROJECT_CATEGORY_MEMBERS(X) \
  X(Action, 0) \
  X(Adventure, 1) \
  X(Arcade, 2) \
  X(Board, 3) \
  X(Card, 4) \
  X(Casino, 5) \
  X(Casual, 6) \
  X(Education, 7) \
  X(Music, 8) \
  X(Puzzle, 9) \
  X(Racing, 10) \
  X(RolePlaying, 11) \
  X(Simulation, 12) \
  X(Sports, 13) \
  X(Strategy, 14) \
  X(Trivia, 15) \
  X(Word, 16)
// clang-format on
HUNT_NAMED_ENUM(ProjectCategory, HUNT_PROJECT_CATEGORY_MEMBERS)

// clang-format off
#define HUNT_PLACEMENT_TYPES_MEMBERS(X) \
  X(Network, 0) \
  X(CrossPromo, 1) \
  X(Both, 2)
// clang-format on
HUNT_NAMED_ENUM(PlacementTypes, HUNT_PLACEMENT_TYPES_MEMBERS)

// clang-format off
#define HUNT_PLACEMENT_NAMES_MEMBERS(X) \
  X(MainMenu, 0) \
  X(LevelSelection, 1) \
  X(PlayerSelection, 2) \
  X(LoadingScreen, 3) \
  X(PauseScreen, 4) \
  X(LevelComplete, 5) \
  X(LevelFailed, 6)
// clang-format on
HUNT_NAMED_ENUM(PlacementNames, HUNT_PLACEMENT_NAMES_MEMBERS)

// No member has the value 0.
// clang-format off
#define HUNT_AD_TYPES_MEMBERS(X) \
  X(ICON, 1) \
  X(INTERSTITIAL, 2) \
  X(NATIVE, 3) \
  X(VIDEO, 4) \
  X(BANNER, 5) \
  X(REWARDED, 6) \
  X(INTERSTITIALVIDEO, 7) \
  X(NATIVEVIDEO, 8)
// clang-format on
HUNT_NAMED_ENUM(AdTypes, HUNT_AD_TYPES_MEMBERS)

// clang-format off
#define HUNT_CAMPAIGN_TYPE_MEMBERS(X) \
  X(LocalCampaign, 0) \
  X(BrandCampaign, 1) \
  X(CategoryCampaign, 2) \
  X(UniversalCampaign, 3)
// clang-format on
HUNT_NAMED_ENUM(CampaignType, HUNT_CAMPAIGN_TYPE_MEMBERS)

// clang-format off
#define HUNT_STAGE_MEMBERS(X) \
  X(TESTING, 0) \
  X(PRODUCTION, 1)
// clang-format on
HUNT_NAMED_ENUM(Stage, HUNT_STAGE_MEMBERS)

// No member has the value 0.
// clang-format off
#define HUNT_BANNER_SIZES_MEMBERS(X) \
  X(LARGE, 1) \
  X(RECTANGLE, 2) \
  X(BANNER, 3) \
  X(SMART, 4)
// clang-format on
HUNT_NAMED_ENUM(BannerSizes, HUNT_BANNER_SIZES_MEMBERS)

#undef HUNT_NAMED_ENUM
#undef HUNT_ENUM_TABLE_ENTRY
#undef HUNT_ENUM_DECLARE_MEMBER

}  // namespace hunt
