/*
 * Lets the player page through the hunters, buy locked ones with coins and carry the choice into
 * the next scene. InitializeController, called through the facade's event, first brings the save's
 * PlayersData up to the length of Players and then shows the current hunter. Paging and buying
 * both change the state first and then call GetPlayerInfo, which refreshes the view from
 * currentPlayer and the save. currentPlayer is a 0-based index here; the facade receives it
 * 1-based. Without a save record each hunter counts as not bought, and buying does nothing.
 */
#include "flow/qnt_player_selection.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/report_fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_manager.h"
#include "flow/screen_navigation.h"
#include "foundation/json_members.h"
#include "foundation/qnt_settings.h"
#include "mediation/ads_manager.h"
#include "packages/native_services/alert_dialog.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"
#include "services/sound/qnt_sfx_controller.h"

namespace hunt {
namespace {

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
  if (auto* target = button.Get()) target->interactable = interactable;
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (auto* target = label.Get()) target->text = std::move(text);
}

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
  if (auto* target = button.Get()) target->gameObject().SetActive(shown);
}

bool IsCoinBought(ItemPurchaseTypes type) {
  return type == ItemPurchaseTypes::VirtualItem || type == ItemPurchaseTypes::VirtualOrCurrencyItem;
}

}  // namespace

void QNT_PlayerSelection::Awake() {
  auto& facade = GameManager::Instance();
  facade.OnGameInitialized.Add(this, &QNT_PlayerSelection::InitializeController);
  facade.InitializeGame();
  AdsManager::ShowAds(PlacementNames::PlayerSelection);
}

void QNT_PlayerSelection::Start() { StartMenuScreen(CurrentScene); }

// InitializePlayers comes before GetPlayerInfo, which looks up the hunter's entry in PlayersData;
// a missing entry would count as not bought.
void QNT_PlayerSelection::InitializeController() {
  GameManager::Instance().OnGameInitialized.Remove(this, &QNT_PlayerSelection::InitializeController);
  CurrentScene = Scenes::PlayerSelection;
  UpdateCoinsAmount();
  InitializePlayers();
  GetPlayerInfo();
}

void QNT_PlayerSelection::InitializePlayers() {
  int hunters = static_cast<int>(Players.size());
  QNTSettings::SetTotalPlayers(hunters);
  auto* save = SaveData::Instance();
  if (!save) {
    engine::Debug::LogError("QNT_PlayerSelection: no save record; the hunters cannot be kept in step.");
    return;
  }
  auto& entries = save->PlayersData;
  // An empty list gets one entry per hunter, the first made with true and the rest with false. A
  // shorter one is only extended: 3 entries for 5 hunters gain 2 made with false, and the existing
  // ones keep their state. A longer list is not cut.
  if (entries.empty()) {
    for (int i = 0; i < hunters; ++i) entries.emplace_back(i == 0);
  } else {
    while (static_cast<int>(entries.size()) < hunters) entries.emplace_back(false);
  }
  QNT_SaveSystem::SaveProgress();
}

void QNT_PlayerSelection::GetPlayerInfo() {
  if (currentPlayer < 0 || currentPlayer >= static_cast<int>(Players.size())) {
    engine::Debug::LogError(fmt::format("QNT_PlayerSelection: no hunter #{} to show.", currentPlayer + 1));
    return;
  }
  const auto& hunter = Players[static_cast<size_t>(currentPlayer)];
  // Compares addresses, so two hunters with equal data stay distinct. hunter must remain a
  // reference: a copy would match none of them and hide them all.
  for (const auto& other : Players) SetShown(other.PlayerObject, &other == &hunter);
  SetText(SelectionUI.PlayerName, hunter.PlayerName);
  ShowAttributes(hunter);
  // Hidden first because only ShowLockedInfo brings it back, for a locked hunter that can be
  // bought with coins.
  ShowButton(SelectionUI.PurchaseButton_Virtual, false);
  if (QNTSettings::GetLockPlayers()) {
    if (IsPlayerUnlocked()) {
      SetShown(SelectionUI.PlayerInfoObject, false);
      SetInteractable(SelectionUI.PlayLevel, true);
    } else {
      ShowLockedInfo(hunter);
    }
  }
  SetSelectionButtonsState();
}

// On a mismatch the bars keep the values they had. Otherwise an attribute of 75 fills its bar to
// 0.75.
void QNT_PlayerSelection::ShowAttributes(const PlayerAttributes& hunter) {
  const auto& bars = SelectionUI.AtrributeFillBars;
  if (hunter.Attributes.size() != bars.size()) {
    engine::Debug::LogError(
        fmt::format("Quanitity of UI attribute fillbars and Player # {} atrributes do not match !", currentPlayer + 1));
    return;
  }
  for (size_t i = 0; i < bars.size(); ++i) {
    if (auto* bar = bars[i].Get()) bar->SetFillAmount(static_cast<float>(hunter.Attributes[i]) / 100.0f);
  }
}

void QNT_PlayerSelection::ShowLockedInfo(const PlayerAttributes& hunter) {
  SetShown(SelectionUI.PlayerInfoObject, true);
  SetText(SelectionUI.PlayerInfoText, hunter.PlayerInfo);
  SetInteractable(SelectionUI.PlayLevel, false);
  if (!IsCoinBought(hunter.PurchaseType)) return;
  if (auto* buy = SelectionUI.PurchaseButton_Virtual.Get()) {
    // This runs on each visit to a locked hunter that coins can buy. Without the clear, handlers
    // would pile up: after two visits one press would call PurchasePlayer twice and could charge
    // twice.
    buy->onClick.Clear();
    engine::Ref<QNT_PlayerSelection> self(this);
    buy->onClick.Add([self] {
      // VirtualItem is passed for both coin types, since PurchasePlayer charges for no other. The
      // hunter is taken from currentPlayer at the time of the press, so the handler carries no
      // index.
      if (auto* screen = self.Get()) screen->PurchasePlayer(ItemPurchaseTypes::VirtualItem);
    });
    buy->gameObject().SetActive(true);
  }
  SetText(SelectionUI.PurchaseAmount_Virtual, std::to_string(hunter.VirtualItemPrice));
}

// IsHunterAvailable decides from the level and the purchase. Without a save record it is given
// level 1 and not bought; an index outside Players counts as locked.
bool QNT_PlayerSelection::IsPlayerUnlocked() const {
  if (currentPlayer < 0 || currentPlayer >= static_cast<int>(Players.size())) return false;
  const auto& hunter = Players[static_cast<size_t>(currentPlayer)];
  auto* save = SaveData::Instance();
  int level = save ? save->Level : 1;
  bool bought = save && currentPlayer < static_cast<int>(save->PlayersData.size()) &&
                save->PlayersData[static_cast<size_t>(currentPlayer)].isUnlocked;
  return IsHunterAvailable(hunter, level, bought);
}

void QNT_PlayerSelection::SetSelectionButtonsState() {
  SetInteractable(SelectionUI.PreviousPlayer, currentPlayer > 0);
  // The cast to int comes before the subtraction: with no hunters this gives -1, where the
  // unsigned size would wrap to a huge number. With 4 hunters, index 3 turns Next off.
  SetInteractable(SelectionUI.NextPlayer, currentPlayer < static_cast<int>(Players.size()) - 1);
}

void QNT_PlayerSelection::UpdateCoinsAmount() {
  auto* save = SaveData::Instance();
  SetText(SelectionUI.CoinsAmount, std::to_string(save ? save->Coins : 0));
}

void QNT_PlayerSelection::SelectPrevious() {
  PlayButtonSound();
  // The buttons' states keep the index in range; a tap that slips through changes nothing.
  if (currentPlayer <= 0) return;
  --currentPlayer;
  GetPlayerInfo();
}

void QNT_PlayerSelection::SelectNext() {
  PlayButtonSound();
  if (currentPlayer >= static_cast<int>(Players.size()) - 1) return;
  ++currentPlayer;
  GetPlayerInfo();
}

void QNT_PlayerSelection::PurchasePlayer(ItemPurchaseTypes purchaseType) {
  auto* save = SaveData::Instance();
  if (purchaseType == ItemPurchaseTypes::VirtualItem && save && currentPlayer >= 0 &&
      currentPlayer < static_cast<int>(Players.size())) {
    const auto& hunter = Players[static_cast<size_t>(currentPlayer)];
    int price = hunter.VirtualItemPrice;
    // Exactly the price is enough: 300 coins for a price of 300 leaves 0.
    if (save->Coins < price) {
      native_services::ShowAlert("Purchase Failed", fmt::format("You need {} coins to buy this item.", price), {},
                                 "Ok");
    } else {
      save->Coins -= price;
      // The list is as long as Players once the screen has initialised.
      if (currentPlayer < static_cast<int>(save->PlayersData.size())) {
        save->PlayersData[static_cast<size_t>(currentPlayer)].isUnlocked = true;
      }
      if (auto* sound = MenuSound()) sound->PlaySingleSFX(SoundType::VirtualItemPurchased);
      native_services::ShowAlert("Player Unlocked", fmt::format("You have unlocked {}.", hunter.PlayerName), {}, "Ok");
    }
  }
  // Reached after every attempt, refused ones included. GetPlayerInfo must come after the unlock
  // so that the info panel, the play button and the buy button reflect it.
  QNT_SaveSystem::SaveProgress();
  UpdateCoinsAmount();
  GetPlayerInfo();
}

void QNT_PlayerSelection::NextButton() {
  if (StartLoadNextScene) return;
  PlayButtonSound();
  StartLoadNextScene = true;
  auto& facade = GameManager::Instance();
  // Index 2 becomes hunter 3 for the facade.
  facade.CurrentPlayer = currentPlayer + 1;
  facade.SessionStartScene = CurrentScene;
  LoadScreenTarget(NextScene, EnableLoadingScreen, "QNT_PlayerSelection");
}

void QNT_PlayerSelection::BackButton() {
  if (StartLoadNextScene) return;
  PlayButtonSound();
  StartLoadNextScene = true;
  LoadPreviousScene();
}

void QNT_PlayerSelection::LoadPreviousScene() {
  // In survival mode Back leads to the main menu, whatever PreviousScene holds.
  bool survival = GameManager::Instance().CurrentGameMode == GameMode::SurvivalMode;
  LoadScreenTarget(survival ? Scenes::MainMenu : PreviousScene, false, "QNT_PlayerSelection");
}

void QNT_PlayerSelection::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{engine::Field{"PreviousScene", &QNT_PlayerSelection::PreviousScene},
                                        engine::Field{"NextScene", &QNT_PlayerSelection::NextScene},
                                        engine::Field{"EnableLoadingScreen", &QNT_PlayerSelection::EnableLoadingScreen},
                                        engine::Field{"currentPlayer", &QNT_PlayerSelection::currentPlayer},
                                        engine::Field{"StartLoadNextScene", &QNT_PlayerSelection::StartLoadNextScene},
                                        engine::Field{"CurrentScene", &QNT_PlayerSelection::CurrentScene}};
  engine::ReportFields(fields, *this, kReported);
  fields["Facade"] = FacadeReport();
  fields["PlayerCount"] = Players.size();
  // Worked out from the save at report time, so it can differ from what the buttons last showed.
  fields["IsPlayerUnlocked"] = IsPlayerUnlocked();
}

}  // namespace hunt
