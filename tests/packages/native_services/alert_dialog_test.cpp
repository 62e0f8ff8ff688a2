/*
 * Exercises modal alerts that are shown one at a time. ShowAlert opens a dialog or lines it up
 * behind the open one; a press, by label or by a click on the drawn button, closes it and opens
 * the next at once. The pressed button's callback waits for the following frame, so tests step a
 * frame before they look at `pressed`. Drawn objects, trace entries and the state from
 * CurrentAlert are checked against one another, and ending a run discards dialogs and pending
 * answers.
 */
#include "packages/native_services/alert_dialog.h"

#include <stdexcept>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "packages/native_services/native_services_fixture.h"

namespace native_services::test {
namespace {

using Buttons = std::vector<std::string>;

class AlertDialogTest : public NativeServicesTest {
 protected:
  std::vector<std::string> pressed;

  // Makes a callback that records its own name, so the order in `pressed` is the order in which
  // callbacks ran. It captures the fixture, so it must not run after the test has ended.
  std::function<void()> Note(std::string what) {
    return [this, what] { pressed.push_back(what); };
  }
  // A scene's full-screen button, as a menu would have under the dialog.
  engine::GameObject* SceneButton() {
    auto* root = engine::GameObject::Create("Menu");
    // A high sorting order, so the dialog has to cover even a scene canvas that draws far in
    // front.
    root->AddComponent<engine::Canvas>()->sortingOrder = 1000;
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    auto* object = engine::GameObject::Create("Play", &root->transform());
    auto* area = object->AddComponent<engine::RectTransform>();
    area->anchorMin = {0, 0};
    area->anchorMax = {1, 1};
    object->AddComponent<engine::Image>();
    object->AddComponent<engine::Button>()->onClick.Add(Note("scene button"));
    return object;
  }
  // The drawn dialog's button labelled `label`, or null.
  static engine::GameObject* DialogButton(const std::string& label) {
    auto* window = engine::GameObject::Find("AlertDialog/Window");
    if (!window) return nullptr;
    for (auto* button : window->GetComponentsInChildren<engine::Button>()) {
      // Reads the label from the first Text below the button, so every dialog button needs one.
      if (button->gameObject().GetComponentInChildren<engine::Text>()->text == label) return &button->gameObject();
    }
    return nullptr;
  }
  static bool DialogShown() {
    auto* canvas = engine::GameObject::Find("AlertDialog");
    // A canvas that is gone and one that is merely inactive both count as not shown.
    return canvas && canvas->activeInHierarchy();
  }
  std::vector<std::string> TracedTitles() const {
    std::vector<std::string> titles;
    for (auto& event : trace.Events("alert")) titles.push_back(event["title"]);
    return titles;
  }
};

TEST_F(AlertDialogTest, OneDialogAtATimeTheNextOpensWhenTheFirstCloses) {
  ShowAlert("Confirm your purchase", "Do you want to buy Ammo for 100 Coins?", {{"Purchase", Note("purchase")}},
            "Cancel");
  ShowAlert("Item Purchased", "Ammo Added to Your Inventory !", {}, "Ok");

  auto open = CurrentAlert();
  ASSERT_TRUE(open);
  EXPECT_EQ(open->title, "Confirm your purchase");
  // The closing label comes after the buttons passed in the list.
  EXPECT_EQ(open->buttons, (Buttons{"Purchase", "Cancel"}));
  EXPECT_EQ(WaitingAlertCount(), 1);
  // Only the dialog on screen is traced; the waiting one is traced when it opens.
  auto events = trace.Events("alert");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["message"], "Do you want to buy Ammo for 100 Coins?");
  EXPECT_EQ(events[0]["buttons"], nlohmann::ordered_json(Buttons{"Purchase", "Cancel"}));

  // No frame is stepped before the next check: the waiting dialog opens within the press itself.
  ASSERT_TRUE(PressAlertButton("Purchase"));
  ASSERT_TRUE(CurrentAlert());
  EXPECT_EQ(CurrentAlert()->title, "Item Purchased");
  EXPECT_EQ(TracedTitles(), (Buttons{"Confirm your purchase", "Item Purchased"}));

  ASSERT_TRUE(PressAlertButton("Ok"));
  EXPECT_FALSE(CurrentAlert());
  EXPECT_EQ(WaitingAlertCount(), 0);
}

TEST_F(AlertDialogTest, TheDrawnDialogIsModalAndItsButtonsAnswerIt) {
  auto* behind = SceneButton();
  ShowAlert("Confirm your purchase", "Do you want to buy Ammo?", {{"Purchase", Note("purchase")}}, "Cancel");
  ASSERT_TRUE(DialogShown());
  EXPECT_EQ(engine::GameObject::Find("AlertDialog/Window/Title")->GetComponent<engine::Text>()->text,
            "Confirm your purchase");
  EXPECT_EQ(engine::GameObject::Find("AlertDialog/Window/Message")->GetComponent<engine::Text>()->text,
            "Do you want to buy Ammo?");
  EXPECT_EQ(engine::Click(behind), engine::ClickResult::Blocked);
  // The scene button covers this point too, so a tap that got past the blocker would have reached
  // it.
  EXPECT_EQ(engine::ClickAt({100, 100}), engine::ClickResult::NotFound) << "the dimmed blocker takes a stray tap";

  ASSERT_NE(DialogButton("Purchase"), nullptr);
  ASSERT_NE(DialogButton("Cancel"), nullptr);
  EXPECT_EQ(engine::Click(DialogButton("Purchase")), engine::ClickResult::Ok);
  EXPECT_FALSE(CurrentAlert());
  EXPECT_FALSE(DialogShown()) << "closing takes the canvas away at once";
  // Clicked before any frame has run, so the scene is usable again as soon as the dialog closes.
  EXPECT_EQ(engine::Click(behind), engine::ClickResult::Ok);
  Frame();
  // The scene button was clicked second but is recorded first: its handler runs inside the click,
  // while the dialog's answer waits for the frame.
  EXPECT_EQ(pressed, (Buttons{"scene button", "purchase"}));
  EXPECT_EQ(engine::GameObject::Find("AlertDialog"), nullptr);
}

TEST_F(AlertDialogTest, TheWaitingDialogIsDrawnWhenTheFirstIsAnsweredAndSurvivesASceneLoad) {
  // The last argument is the callback of the closing button, here the dialog's only one.
  ShowAlert("First", "", {}, "Ok", Note("first"));
  ShowAlert("Second", "", {{"Yes", Note("yes")}}, "No");
  ASSERT_TRUE(PressAlertButton("Ok"));
  ASSERT_NE(DialogButton("Yes"), nullptr);
  // The window now holds the second dialog's buttons, with none left over from the first.
  EXPECT_EQ(DialogButton("Ok"), nullptr);

  engine::SceneManager::Register("Elsewhere", [] { engine::GameObject::Create("Elsewhere's own"); });
  engine::SceneManager::LoadScene("Elsewhere");
  // Gives the scene load time to finish. The answer from \"First\" also runs in these frames,
  // which is why it comes before \"yes\" at the end.
  Frames(2);
  ASSERT_EQ(engine::SceneManager::activeSceneName(), "Elsewhere");
  ASSERT_TRUE(DialogShown());
  // The button must still work after the load, not just be drawn, so its dialog and callback have
  // outlived the old scene.
  EXPECT_EQ(engine::Click(DialogButton("Yes")), engine::ClickResult::Ok);
  Frame();
  EXPECT_EQ(pressed, (Buttons{"first", "yes"}));
}

TEST_F(AlertDialogTest, APressedButtonsCallbackRunsOnceInTheNextFrameNotDuringThePress) {
  ShowAlert("Confirm your purchase", "Buy?", {{"Purchase", Note("purchase")}, {"Gift", Note("gift")}}, "Cancel");
  ASSERT_TRUE(PressAlertButton("Purchase"));
  // The dialog is already closed but its answer is still pending, since no frame has run.
  EXPECT_TRUE(pressed.empty());
  EXPECT_FALSE(CurrentAlert());

  Frame();
  EXPECT_EQ(pressed, (Buttons{"purchase"}));
  // Further frames must not run the same answer again.
  Frames(3);
  EXPECT_EQ(pressed, (Buttons{"purchase"}));
}

TEST_F(AlertDialogTest, ACallbackCanOpenTheNextDialogAndAThrowingOneIsLogged) {
  // The callback runs once its own dialog has closed, so the alert it shows opens directly and
  // does not wait in line.
  ShowAlert("Confirm your purchase", "Buy?", {{"Purchase", [] { ShowAlert("Item Purchased", "Added.", {}, "Ok"); }}},
            "Cancel");
  ASSERT_TRUE(PressAlertButton("Purchase"));
  Frame();
  ASSERT_TRUE(CurrentAlert());
  EXPECT_EQ(CurrentAlert()->title, "Item Purchased");

  ASSERT_TRUE(PressAlertButton("Ok"));
  ShowAlert("Confirm your purchase", "Buy?", {{"Break", [] { throw std::runtime_error("store closed"); }}}, "Cancel");
  ASSERT_TRUE(PressAlertButton("Break"));
  // The exception must not escape from the frame; it ends up as an error in the log.
  Frame();
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "store closed"));
}

TEST_F(AlertDialogTest, CancelOnlyClosesAndAnswersTheCallerWhoAskedForIt) {
  ShowAlert("Confirm your purchase", "Buy?", {{"Purchase", Note("purchase")}}, "Cancel");
  ASSERT_TRUE(PressAlertButton("Cancel"));
  EXPECT_FALSE(CurrentAlert());
  // Without a callback for the closing button, nothing runs in the following frames, and the
  // purchase callback in particular stays silent.
  Frames(2);
  EXPECT_TRUE(pressed.empty());

  ShowAlert("Allow?", "Reminders", {{"Allow", Note("allow")}}, "Not Now", Note("not now"));
  ASSERT_TRUE(PressAlertButton("Not Now"));
  Frame();
  EXPECT_EQ(pressed, (Buttons{"not now"}));
}

TEST_F(AlertDialogTest, ALabelTheOpenDialogDoesNotHaveIsRefusedAndChangesNothing) {
  // With nothing open, a press returns false and logs a warning.
  EXPECT_FALSE(PressAlertButton("Ok"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no dialog is open"));

  ShowAlert("Purchase Failed", "You need 500 coins to buy this item.", {}, "Ok");
  ShowAlert("Player Unlocked", "You have unlocked Mara.", {{"Play", Note("play")}}, "Ok");
  // The waiting dialog's button is not on screen, and labels match exactly.
  EXPECT_FALSE(PressAlertButton("Play"));
  EXPECT_FALSE(PressAlertButton("ok"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Alert \"Purchase Failed\" has no button \"Play\""));
  ASSERT_TRUE(CurrentAlert());
  EXPECT_EQ(CurrentAlert()->title, "Purchase Failed");
  // Refused presses neither close the open dialog nor move the waiting one forward.
  EXPECT_EQ(WaitingAlertCount(), 1);
  // A frame is run so that an answer wrongly queued by a refused press would show up.
  Frame();
  EXPECT_TRUE(pressed.empty());
}

TEST_F(AlertDialogTest, AnEndedRunClosesItsDialogsAndDropsTheirAnswers) {
  ShowAlert("Confirm your purchase", "Buy?", {{"Purchase", Note("purchase")}}, "Cancel");
  ShowAlert("Second", "", {}, "Ok");
  // This leaves the purchase answer pending and \"Second\" open, so the end of the run has both a
  // callback and a dialog to drop.
  ASSERT_TRUE(PressAlertButton("Purchase"));
  NextRun();
  // The old answer would have run in the first of these frames had it been carried into the new
  // run.
  Frames(2);
  EXPECT_FALSE(CurrentAlert());
  EXPECT_TRUE(pressed.empty());
}

}  // namespace
}  // namespace native_services::test
