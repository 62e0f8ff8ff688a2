#pragma once

// Every enumeration shared between the kit, the mediation library and the house-ad library, with
// the numeric values that servers, content data and scene names rely on, plus one name table per
// enumeration. Member names are used as text in several places (scene names, server fields, resource
// names), so they are exact and case-sensitive.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace hunt {

enum class Scenes : int32_t {
  SplashScreen = 0,
  LoadingScreen = 1,
  MainMenu = 2,
  LevelSelection = 3,
  PlayerSelection = 4,
  GamePlay = 5,
};

enum class GameMode : int32_t { LevelMode = 0, SurvivalMode = 1 };

enum class SoundType : int32_t {
  GameSplash = 0,
  MenusMusic = 1,
  GamePlayMusic = 2,
  LevelComplete = 3,
  LevelFailed = 4,
  ButtonPressed = 5,
  CountDown = 6,
  VirtualItemPurchased = 7,
};

enum class GameState : int32_t { None = 0, GamePaused = 1, GameResumed = 2, GameWin = 3, GameLoose = 4 };

enum class ItemPurchaseTypes : int32_t {
  None = 0,
  LevelBased = 1,
  VirtualItem = 2,
  CurrencyItem = 3,
  VirtualOrCurrencyItem = 4,
};

enum class CurrencyTypes : int32_t { Coins = 0, Other = 1 };

enum class Orientation : int32_t { Landscape = 0, Portrait = 1 };

enum class Brands : int32_t { HollowpineGames = 0, EmberquillStudio = 1, Greyloom = 2, DuskharborGames = 3 };

enum class Platforms : int32_t { Google = 0, Apple = 1, Amazon = 2, UDP = 3 };

enum class ProjectCategory : int32_t {
  Action = 0,
  Adventure = 1,
  Arcade = 2,
  Board = 3,
  Card = 4,
  Casino = 5,
  Casual = 6,
  Education = 7,
  Music = 8,
  Puzzle = 9,
  Racing = 10,
  RolePlaying = 11,
  Simulation = 12,
  Sports = 13,
  Strategy = 14,
  Trivia = 15,
  Word = 16,
};

enum class PlacementTypes : int32_t { Network = 0, CrossPromo = 1, Both = 2 };

enum class PlacementNames : int32_t {
  MainMenu = 0,
  LevelSelection = 1,
  PlayerSelection = 2,
  LoadingScreen = 3,
  PauseScreen = 4,
  LevelComplete = 5,
  LevelFailed = 6,
};

// No member has the value 0.
enum class AdTypes : int32_t {
  ICON = 1,
  INTERSTITIAL = 2,
  NATIVE = 3,
  VIDEO = 4,
  BANNER = 5,
  REWARDED = 6,
  INTERSTITIALVIDEO = 7,
  NATIVEVIDEO = 8,
};

enum class CampaignType : int32_t {
  LocalCampaign = 0,
  BrandCampaign = 1,
  CategoryCampaign = 2,
  UniversalCampaign = 3,
};

enum class Stage : int32_t { TESTING = 0, PRODUCTION = 1 };

// No member has the value 0.
enum class BannerSizes : int32_t { LARGE = 1, RECTANGLE = 2, BANNER = 3, SMART = 4 };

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
concept NamedEnum = std::is_enum_v<E> && requires { EnumTraits<E>::kEntries; };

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

// The table entry spells the member exactly as declared.
#define HUNT_ENUM_ENTRY(E, member) ::hunt::EnumEntry<E>{E::member, #member}

template <>
struct EnumTraits<Scenes> {
  static constexpr std::array kEntries{
      HUNT_ENUM_ENTRY(Scenes, SplashScreen),    HUNT_ENUM_ENTRY(Scenes, LoadingScreen),
      HUNT_ENUM_ENTRY(Scenes, MainMenu),        HUNT_ENUM_ENTRY(Scenes, LevelSelection),
      HUNT_ENUM_ENTRY(Scenes, PlayerSelection), HUNT_ENUM_ENTRY(Scenes, GamePlay),
  };
};

template <>
struct EnumTraits<GameMode> {
  static constexpr std::array kEntries{
      HUNT_ENUM_ENTRY(GameMode, LevelMode),
      HUNT_ENUM_ENTRY(GameMode, SurvivalMode),
  };
};

template <>
struct EnumTraits<SoundType> {
  static constexpr std::array kEntries{
      HUNT_ENUM_ENTRY(SoundType, GameSplash),    HUNT_ENUM_ENTRY(SoundType, MenusMusic),
      HUNT_ENUM_ENTRY(SoundType, GamePlayMusic), HUNT_ENUM_ENTRY(SoundType, LevelComplete),
      HUNT_ENUM_ENTRY(SoundType, LevelFailed),   HUNT_ENUM_ENTRY(SoundType, ButtonPressed),
      HUNT_ENUM_ENTRY(SoundType, CountDown),     HUNT_ENUM_ENTRY(SoundType, VirtualItemPurchased),
  };
};

template <>
struct EnumTraits<GameState> {
  static constexpr std::array kEntries{
      HUNT_ENUM_ENTRY(GameState, None),    HUNT_ENUM_ENTRY(GameState, GamePaused),
      HUNT_ENUM_ENTRY(GameState, GameResumed), HUNT_ENUM_ENTRY(GameState, GameWin),
      HUNT_ENUM_ENTRY(GameState, GameLoose),
  };
};

template <>
struct EnumTraits<ItemPurchaseTypes> {
  static constexpr std::array kEntries{
      HUNT_ENUM_ENTRY(ItemPurchaseTypes, None),
      HUNT_ENUM_ENTRY(ItemPurchaseTypes, LevelBased),
      HUNT_ENUM_ENTRY(ItemPurchaseTypes, VirtualItem),
      HUNT_ENUM_ENTRY(ItemPurchaseTypes, CurrencyItem),
      HUNT_ENUM_ENTRY(ItemPurchaseTypes, VirtualOrCurrencyItem),
  };
};

template <>
struct EnumTraits<CurrencyTypes> {
  static constexpr std::array kEntries{
      HUNT_ENUM_ENTRY(CurrencyTypes, Coins),
      HUNT_ENUM_ENTRY(CurrencyTypes, Other),
  };
};

template <>
struct EnumTraits<Orientation> {
  static constexpr std::array kEntries{
      HUNT_ENUM_ENTRY(Orientation, Landscape),
      HUNT_ENUM_ENTRY(Orientation, Portrait),
  };
};

template <>
struct EnumTraits<Brands> {
  static constexpr std::array kEntries{
      HUNT_ENUM_ENTRY(Brands, HollowpineGames),
      HUNT_ENUM_ENTRY(Brands, EmberquillStudio),
      HUNT_ENUM_ENTRY(Brands, Greyloom),
      HUNT_ENUM_ENTRY(Brands, DuskharborGames),
  };
};

template <>
struct EnumTraits<Platforms> {
  static constexpr std::array kEntries{
      HUNT_ENUM_ENTRY(Platforms, Google),
      HUNT_ENUM_ENTRY(Platforms, Apple),
      HUNT_ENUM_ENTRY(Platforms, Amazon),
      HUNT_ENUM_ENTRY(Platforms, UDP),
  };
};

template <>
struct EnumTraits<ProjectCategory> {
  static constexpr std::array kEntries{
      HUNT_ENUM_ENTRY(ProjectCategory, Action),     HUNT_ENUM_ENTRY(ProjectCategory, Adventure),
      HUNT_ENUM_ENTRY(ProjectCategory, Arcade),     HUNT_ENUM_ENTRY(ProjectCategory, Board),
      HUNT_ENUM_ENTRY(ProjectCategory, Card),       HUNT_ENUM_ENTRY(ProjectCategory, Casino),
      HUNT_ENUM_ENTRY(ProjectCategory, Casual),     HUNT_ENUM_ENTRY(ProjectCategory, Education),
      HUNT_ENUM_ENTRY(ProjectCategory, Music),      HUNT_ENUM_ENTRY(ProjectCategory, Puzzle),
      HUNT_ENUM_ENTRY(ProjectCategory, Racing),     HUNT_ENUM_ENTRY(ProjectCategory, RolePlaying),
      HUNT_ENUM_ENTRY(ProjectCategory, Simulation), HUNT_ENUM_ENTRY(ProjectCategory, Sports),
      HUNT_ENUM_ENTRY(ProjectCategory, Strategy),   HUNT_ENUM_ENTRY(ProjectCategory, Trivia),
      HUNT_ENUM_ENTRY(ProjectCategory, Word),
  };
};

template <>
struct EnumTraits<PlacementTypes> {
  static constexpr std::array kEntries{
      HUNT_ENUM_ENTRY(PlacementTypes, Network),
      HUNT_ENUM_ENTRY(PlacementTypes, CrossPromo),
      HUNT_ENUM_ENTRY(PlacementTypes, Both),
  };
};

template <>
struct EnumTraits<PlacementNames> {
  static constexpr std::array kEntries{
      HUNT_ENUM_ENTRY(PlacementNames, MainMenu),      HUNT_ENUM_ENTRY(PlacementNames, LevelSelection),
      HUNT_ENUM_ENTRY(PlacementNames, PlayerSelection), HUNT_ENUM_ENTRY(PlacementNames, LoadingScreen),
      HUNT_ENUM_ENTRY(PlacementNames, PauseScreen),   HUNT_ENUM_ENTRY(PlacementNames, LevelComplete),
      HUNT_ENUM_ENTRY(PlacementNames, LevelFailed),
  };
};

template <>
struct EnumTraits<AdTypes> {
  static constexpr std::array kEntries{
      HUNT_ENUM_ENTRY(AdTypes, ICON),     HUNT_ENUM_ENTRY(AdTypes, INTERSTITIAL),
      HUNT_ENUM_ENTRY(AdTypes, NATIVE),   HUNT_ENUM_ENTRY(AdTypes, VIDEO),
      HUNT_ENUM_ENTRY(AdTypes, BANNER),   HUNT_ENUM_ENTRY(AdTypes, REWARDED),
      HUNT_ENUM_ENTRY(AdTypes, INTERSTITIALVIDEO), HUNT_ENUM_ENTRY(AdTypes, NATIVEVIDEO),
  };
};

template <>
struct EnumTraits<CampaignType> {
  static constexpr std::array kEntries{
      HUNT_ENUM_ENTRY(CampaignType, LocalCampaign),
      HUNT_ENUM_ENTRY(CampaignType, BrandCampaign),
      HUNT_ENUM_ENTRY(CampaignType, CategoryCampaign),
      HUNT_ENUM_ENTRY(CampaignType, UniversalCampaign),
  };
};

template <>
struct EnumTraits<Stage> {
  static constexpr std::array kEntries{
      HUNT_ENUM_ENTRY(Stage, TESTING),
      HUNT_ENUM_ENTRY(Stage, PRODUCTION),
  };
};

template <>
struct EnumTraits<BannerSizes> {
  static constexpr std::array kEntries{
      HUNT_ENUM_ENTRY(BannerSizes, LARGE),
      HUNT_ENUM_ENTRY(BannerSizes, RECTANGLE),
      HUNT_ENUM_ENTRY(BannerSizes, BANNER),
      HUNT_ENUM_ENTRY(BannerSizes, SMART),
  };
};

#undef HUNT_ENUM_ENTRY

}  // namespace hunt
