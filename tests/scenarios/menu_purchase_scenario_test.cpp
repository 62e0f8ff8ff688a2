// Buying a hunter with coins on the hunter selection screen, as a player does, and what the next
// start of the game remembers of it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/menu_scenario.h"

namespace scenario_test {
namespace {

// Opens the hunter selection, pages to the Marksman (sold for 500 coins) and runs `extra` there.
Json MarksmanScenario(Json save, std::vector<Json> extra) {
  Json steps = {Step(0.5, "click", "NextPlayer"), Step(0.6, "click", "NextPlayer"),
                Step(0.7, "probe", "PlayerSelection")};
  for (auto& step : extra) steps.push_back(std::move(step));
  Json scenario = {{"seconds", 3}, {"start_scene", "PlayerSelection"}, {"steps", std::move(steps)}};
  if (!save.is_null()) scenario["save"] = std::move(save);
  return scenario;
}

TEST(MenuPurchaseScenario, AHunterBoughtForCoinsStaysBoughtAfterARestart) {
  TempFolder data;
  auto bought = RunGame(
      data, MarksmanScenario({{"Coins", 600}}, {Step(1, "click", "PurchaseButton_Virtual"), Step(1.5, "alert", "Ok"),
                                                Step(1.6, "probe", "PlayerSelection"),
                                                Step(1.6, "probe", "CoinsAmount"), Step(1.6, "probe", "PlayLevel")}));
  ASSERT_EQ(bought.exit_status, 0) << bought.stderr_text;
  ExpectEveryClickOk(bought);
  EXPECT_FALSE(ProbedComponent(bought, "PlayerSelection", "QNT_PlayerSelection", 0)["IsPlayerUnlocked"]);
  const Json* alert = bought.Find("alert", "title", "Player Unlocked");
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ((*alert)["message"], "You have unlocked Marksman.");
  EXPECT_EQ((*alert)["buttons"], Json::array({"Ok"}));
  EXPECT_TRUE(ProbedComponent(bought, "PlayerSelection", "QNT_PlayerSelection", 1)["IsPlayerUnlocked"]);
  EXPECT_EQ(ProbedComponent(bought, "CoinsAmount", "Text")["text"], "100");
  EXPECT_TRUE(ProbedComponent(bought, "PlayLevel", "Button")["interactable"]);
  // Started past the splash there is no sound controller: the purchase works all the same, silently.
  EXPECT_TRUE(bought.Events("sound").empty());

  // The next start reads it back from the save file.
  auto restarted = RunGame(data, MarksmanScenario(nullptr, {Step(0.8, "probe", "CoinsAmount"),
                                                            Step(0.8, "probe", "PurchaseButton_Virtual")}));
  ASSERT_EQ(restarted.exit_status, 0) << restarted.stderr_text;
  ExpectEveryClickOk(restarted);
  EXPECT_TRUE(ProbedComponent(restarted, "PlayerSelection", "QNT_PlayerSelection")["IsPlayerUnlocked"]);
  EXPECT_EQ(ProbedComponent(restarted, "CoinsAmount", "Text")["text"], "100");
  EXPECT_FALSE(ProbesOf(restarted, "PurchaseButton_Virtual").at(0)["active"]);
}

TEST(MenuPurchaseScenario, TooFewCoinsBuyNothingAndTheHunterStaysLocked) {
  TempFolder data;
  auto run = RunGame(
      data, MarksmanScenario({{"Coins", 400}}, {Step(1, "click", "PurchaseButton_Virtual"), Step(1.5, "alert", "Ok"),
                                                Step(1.6, "probe", "PlayerSelection"),
                                                Step(1.6, "probe", "CoinsAmount"), Step(1.6, "click", "PlayLevel")}));
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  const Json* alert = run.Find("alert", "title", "Purchase Failed");
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ((*alert)["message"], "You need 500 coins to buy this item.");
  EXPECT_FALSE(ProbedComponent(run, "PlayerSelection", "QNT_PlayerSelection", 1)["IsPlayerUnlocked"]);
  EXPECT_EQ(ProbedComponent(run, "CoinsAmount", "Text")["text"], "400");
  // A locked hunter cannot be taken to the hunt.
  EXPECT_EQ(run.Find("click", "path", "PlayLevel")->at("result"), "not_interactable");
  EXPECT_EQ(run.Scenes(), std::vector<std::string>{"PlayerSelection"});
}

}  // namespace
}  // namespace scenario_test
