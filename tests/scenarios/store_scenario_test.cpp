// The coin store as a player uses it from the main menu: a purchase confirmed in the native dialog
// and kept by the next start, and the refusals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/menu_scenario.h"

namespace scenario_test {
namespace {

// Scripted steps open the store from the main menu, click an item and answer the dialogs that
// follow, then probe the StoreManager. The tests compare the dialogs, the purchase sound, the
// probed coins and the coins on disk, so that what is shown and what is saved must agree.
// InTheStore supplies the shared opening steps, and each dialog a click raises has to be answered
// by a later alert step.
const std::string kBullets = "StoreManager/StorePanel/Items/onehundred_bullets/QueuePurchaseVirtualItem";

// From the splash to the open store, the reminder permission dialog answered, then `steps`.
Json InTheStore(double seconds, std::vector<Json> steps, Json save) {
  Json all = Json::array({Step(1, "alert", "Not Now"), Step(kMenuReady, "click", "OpenGameStore")});
  // The times are passed on unchanged: they count from the start of the run, not from the opening
  // of the store, hence the first purchase click at 6.5.
  for (auto& step : steps) all.push_back(std::move(step));
  return {{"seconds", seconds}, {"save", std::move(save)}, {"steps", std::move(all)}};
}

std::vector<std::string> Dialogs(const RunResult& run) {
  std::vector<std::string> dialogs;
  for (auto& alert : run.Events("alert")) {
    // Skipped so that the tests can compare the exact list of store dialogs.
    if (alert["title"] == "Stay on the hunt") continue;  // the reminder permission
    dialogs.push_back(alert["title"].get<std::string>() + ": " + alert["message"].get<std::string>());
  }
  return dialogs;
}

int CoinsOnDisk(const TempFolder& data) { return SaveFile(data)["Coins"].get<int>(); }

// at() throws when the component is absent, which fails the test at once. The reference points
// into probe and must not outlive it.
const Json& Store(const Json& probe) { return probe.at("components").at("QNT_StoreManager"); }

TEST(StoreScenario, APurchaseIsSavedShownInFullDigitsAndKeptByTheNextStart) {
  TempFolder data;
  auto run = RunGame(data, InTheStore(9,
                                      {Step(6.5, "click", kBullets), Step(7, "alert", "Purchase"),
                                       Step(7.5, "alert", "Ok"), Step(8, "probe", "StoreManager")},
                                      {{"Coins", 12500}}));
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  for (auto& click : run.Events("click")) EXPECT_EQ(click["result"], "ok") << click.dump();
  EXPECT_EQ(Dialogs(run),
            (std::vector<std::string>{"Confirm your purchase: Do you want to buy One Hundred Bullets for 500 Coins?",
                                      "Item Purchased: One Hundred Bullets Added to Your Inventory !"}));
  EXPECT_NE(run.Find("sound", "clip", "VirtualItemPurchase"), nullptr);
  EXPECT_TRUE(run.HasLog("info", "One Hundred Bullets"));
  EXPECT_EQ(Store(run.Events("probe").at(0))["Coins"], "12000");  // not 12K
  // 12500 less the price of 500.
  EXPECT_EQ(CoinsOnDisk(data), 12000);

  // No save is given this time, so the coins can only come from the file the first run left in the
  // same folder.
  auto next = RunGame(data, {{"seconds", 1}, {"steps", {Step(0.5, "probe", "StoreManager")}}});
  ASSERT_EQ(next.exit_status, 0) << next.stderr_text;
  EXPECT_EQ(Store(next.Events("probe").at(0))["Coins"], "12000");
  EXPECT_EQ(CoinsOnDisk(data), 12000);
}

TEST(StoreScenario, TooFewCoinsOrAnotherCurrencyCannotPurchase) {
  TempFolder data;
  auto run =
      RunGame(data, InTheStore(9,
                               {Step(6.5, "click", kBullets), Step(7, "alert", "Ok"),
                                Step(7.5, "click", "StoreManager/StorePanel/Items/coins_sack/QueuePurchaseVirtualItem"),
                                Step(8, "alert", "Ok"), Step(8.5, "probe", "StoreManager")},
                               {{"Coins", 499}}));
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  // 499 is one coin short of the 500 price, the closest refusal. The second item is refused for
  // its currency, whatever the coins.
  EXPECT_EQ(Dialogs(run), (std::vector<std::string>{"Cannot Purchase: You don't have enough Coins.",
                                                    "Cannot Purchase: You don't have enough Other."}));
  EXPECT_EQ(Store(run.Events("probe").at(0))["Coins"], "499");
  EXPECT_EQ(CoinsOnDisk(data), 499);
  // The sound that marks a completed purchase in the test above must be absent here.
  EXPECT_EQ(run.Find("sound", "clip", "VirtualItemPurchase"), nullptr);
}

}  // namespace
}  // namespace scenario_test
