// The level selection screen on a hand-built panel: which levels can be picked, which one is
// selected, the highlight frame, the descriptions and leaving the screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/fade_system.h"
#include "flow/game_manager.h"
#include "flow/qnt_level_selection.h"
#include "services/save/save_data.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

// Builds the whole screen by hand and reads the outcome from its level buttons, the shared
// highlight frame and the facade's current level. The static helpers give one bool per button in
// list order, so a complete lock pattern is compared in one check.
class LevelSelectionTest : public test_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    content::RegisterContent();  // the fader's cover
  }
  // `buttons` level buttons, each with a label, under "LevelsPanel"; the screen wakes in the next frame.
  QNT_LevelSelection* Open(int buttons, int savedLevel, bool unlockLevels = false,
                           std::vector<std::string> levelInfo = {}) {
    // The record has to be in place before the screen wakes, since the screen takes the saved
    // level and the unlock flag from it.
    auto record = std::make_unique<SaveData>();
    record->Level = savedLevel;
    record->UnlockLevels = unlockLevels;
    SaveData::SetInstance(std::move(record));
    GameManager::Instance();
    // The screen wakes once the scene is built, as after a scene load.
    engine::World::Get().BeginBuild();
    // From here to EndBuild the objects exist but have not woken. The screen's fields are filled
    // in that window; otherwise it would wake without its panel and settings.
    auto* panel = engine::GameObject::Create("LevelsPanel");
    for (int i = 0; i < buttons; ++i) {
      auto* button = engine::GameObject::Create("Level", &panel->transform());
      button->AddComponent<engine::RectTransform>();
      button->AddComponent<engine::Button>();
      // The question mark is a placeholder: a label that still shows it was never numbered.
      engine::GameObject::Create("Label", &button->transform())->AddComponent<engine::Text>()->text = "?";
    }
    auto* frame = engine::GameObject::Create("HighlightState");
    frame->AddComponent<engine::RectTransform>();
    auto* info = engine::GameObject::Create("InfoPanel");
    auto* text = engine::GameObject::Create("InfoText", &info->transform())->AddComponent<engine::Text>();
    // A marker text, by which a test can tell that the screen did not write a description.
    text->text = "unchanged";
    auto* screen = engine::GameObject::Create("LevelSelection")->AddComponent<QNT_LevelSelection>();
    screen->LevelsPanel = panel;
    screen->HighlightState = frame;
    screen->InfoPanel = info;
    screen->InfoText = text;
    screen->HighlightOffset = 6;
    // Has to stand before the move on the next line, after which levelInfo can no longer be relied
    // on to hold the descriptions.
    screen->EnableLevelInfo = !levelInfo.empty();
    screen->LevelInfo = std::move(levelInfo);
    engine::World::Get().EndBuild();
    Frame();
    return screen;
  }

  static std::vector<bool> Pressable(const QNT_LevelSelection& screen) {
    std::vector<bool> states;
    for (auto& button : screen.levelButtons()) states.push_back(button->interactable);
    return states;
  }
  // Reads the text component's own enabled flag, because a locked button hides its number by
  // disabling the text and not by deactivating the label object.
  static std::vector<bool> LabelsShown(const QNT_LevelSelection& screen) {
    std::vector<bool> shown;
    for (auto& button : screen.levelButtons()) {
      shown.push_back(button->gameObject().GetComponentInChildren<engine::Text>(true)->enabled());
    }
    return shown;
  }
  // The expected pattern: FirstOpen(12, 3) gives three true values followed by nine false. The
  // second bound in the loop keeps an open count larger than the list from writing past its end.
  static std::vector<bool> FirstOpen(int count, int open) {
    std::vector<bool> states(static_cast<size_t>(count), false);
    for (int i = 0; i < open && i < count; ++i) states[static_cast<size_t>(i)] = true;
    return states;
  }
};

TEST_F(LevelSelectionTest, LocksSelectsAndHighlightsByTheSaveAndTheSettings) {
  struct Case {
    const char* name;
    bool lockLevels;
    int playable, savedLevel, buttons;
    bool unlockLevels;
    int open, selected;
  };
  // With locking, a saved level of 3 opens three buttons and selects the third, while a saved
  // level of 15 is cut to the ten playable ones. Without locking the saved 3 plays no part: ten
  // open and level 1 is selected. In each case the last two of the twelve buttons stay shut, being
  // past the playable levels.
  const Case cases[] = {
      {"locked at the saved level", true, 10, 3, 12, false, 3, 3},
      {"locking off opens every playable level", false, 10, 3, 12, false, 10, 1},
      {"a saved level past the playable ones", true, 10, 15, 12, false, 10, 10},
      {"every level unlocked by the save", true, 10, 1, 12, true, 10, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts a new run, so the content registration from SetUp is repeated and the
    // settings are overridden again before the screen opens.
    ResetRun();
    content::RegisterContent();
    engine::Resources::SetOverride("Varnel/Quennet/QNTSettings",
                                   {{"LockLevels", c.lockLevels}, {"PlayableLevels", c.playable}});
    auto* screen = Open(c.buttons, c.savedLevel, c.unlockLevels);
    ASSERT_EQ(screen->levelButtons().size(), static_cast<size_t>(c.buttons));
    EXPECT_EQ(Pressable(*screen), FirstOpen(c.buttons, c.open));
    EXPECT_EQ(LabelsShown(*screen), FirstOpen(c.buttons, c.open));
    EXPECT_EQ(GameManager::Instance().CurrentLevel, c.selected);
    // Levels count from 1 and the button list from 0, hence the minus one.
    auto& selected = screen->levelButtons()[static_cast<size_t>(c.selected - 1)]->gameObject();
    auto* frame = engine::GameObject::Find("HighlightState");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->activeSelf());
    // The one frame is moved under the selected button rather than each button having its own.
    EXPECT_EQ(frame->transform().parent(), &selected.transform());
    EXPECT_EQ(selected.name, std::to_string(c.selected));
    auto* rect = frame->GetComponent<engine::RectTransform>();
    // The offset of 6 set in Open pushes the frame outwards: the lower corner goes to -6 and the
    // upper one to +6, so it stands out around the button.
    EXPECT_FLOAT_EQ(rect->offsetMin().x, -6);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, 6);
  }
}

TEST_F(LevelSelectionTest, ButtonsAreNumberedInHierarchyOrderAndPressingOneSelectsIt) {
  engine::Resources::SetOverride("Varnel/Quennet/QNTSettings", {{"LockLevels", false}, {"PlayableLevels", 5}});
  auto* screen = Open(5, 1);
  for (size_t i = 0; i < screen->levelButtons().size(); ++i) {
    auto& button = *screen->levelButtons()[i];
    EXPECT_EQ(button.gameObject().name, std::to_string(i + 1));
    EXPECT_EQ(button.gameObject().GetComponentInChildren<engine::Text>(true)->text, std::to_string(i + 1));
  }
  // Index 3 is the fourth button, so the facade must report level 4 and the frame must move there.
  screen->levelButtons()[3]->Press();
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 4);
  EXPECT_EQ(engine::GameObject::Find("HighlightState")->transform().parent(),
            &screen->levelButtons()[3]->gameObject().transform());
  // The previously selected button can be pressed again.
  EXPECT_TRUE(screen->levelButtons()[0]->interactable);
}

// Builds its own scene because EnableDynamicLabels has to be cleared before the screen wakes, and
// Open returns only after that. It also leaves the highlight frame and the info panel unset, so
// the screen has to wake without them.
TEST_F(LevelSelectionTest, WithoutDynamicLabelsNoLabelShowsANumber) {
  engine::Resources::SetOverride("Varnel/Quennet/QNTSettings", {{"LockLevels", true}, {"PlayableLevels", 4}});
  auto record = std::make_unique<SaveData>();
  SaveData::SetInstance(std::move(record));
  GameManager::Instance();
  engine::World::Get().BeginBuild();
  auto* panel = engine::GameObject::Create("LevelsPanel");
  for (int i = 0; i < 4; ++i) {
    auto* button = engine::GameObject::Create("Level", &panel->transform());
    button->AddComponent<engine::Button>();
    engine::GameObject::Create("Label", &button->transform())->AddComponent<engine::Text>()->text = "*";
  }
  auto* screen = engine::GameObject::Create("LevelSelection")->AddComponent<QNT_LevelSelection>();
  screen->LevelsPanel = panel;
  screen->EnableDynamicLabels = false;
  engine::World::Get().EndBuild();
  Frame();
  for (auto& button : screen->levelButtons()) {
    auto* label = button->gameObject().GetComponentInChildren<engine::Text>(true);
    // Holds for each button, open ones included, and the text below shows that no number was
    // written to the hidden label either.
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(label->text, "*");
  }
}

TEST_F(LevelSelectionTest, TooFewDescriptionsWarnOnEverySelectionAndLeaveTheText) {
  engine::Resources::SetOverride("Varnel/Quennet/QNTSettings", {{"PlayableLevels", 3}});
  // Two descriptions are too few for the three playable levels and for the four buttons alike.
  // Four buttons at set-up plus the final selection make the five warnings.
  auto* screen = Open(4, 2, false, {"first", "second"});
  // Once per button while it is set up, once for the final selection.
  EXPECT_EQ(CountLogged("LevelInfo text string must be equal to the number of levels defined."), 5);
  EXPECT_EQ(screen->InfoText->text, "unchanged");
  // The panel stays up with its old text; the mismatch is reported in the log only.
  EXPECT_TRUE(screen->InfoPanel->activeSelf());
}

TEST_F(LevelSelectionTest, EnoughDescriptionsShowTheSelectedLevels) {
  engine::Resources::SetOverride("Varnel/Quennet/QNTSettings", {{"LockLevels", false}, {"PlayableLevels", 3}});
  auto* screen = Open(3, 1, false, {"first", "second", "third"});
  EXPECT_EQ(screen->InfoText->text, "first");
  screen->levelButtons()[2]->Press();
  EXPECT_EQ(screen->InfoText->text, "third");
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, "LevelInfo text string"));
}

TEST_F(LevelSelectionTest, OnlyTheFirstOfNextAndBackLeaves) {
  struct Case {
    const char* name;
    bool loadingScreen;
    bool nextFirst;
    const char* pending;
  };
  // The third case has the loading screen switched on, yet leaving backwards goes straight to the
  // menu.
  const Case cases[] = {{"next through the loading screen", true, true, "LoadingScreen"},
                        {"next straight", false, true, "PlayerSelection"},
                        {"back never through the loading screen", true, false, "MainMenu"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRun();
    content::RegisterContent();
    auto* screen = Open(3, 1);
    // Can be set after the screen has woken, since it is read when a button is pressed.
    screen->EnableLoadingScreen = c.loadingScreen;
    auto& facade = GameManager::Instance();
    // Starting values that going forward would replace, so a field that was left alone can be told
    // from one that was written.
    facade.SessionStartScene = Scenes::MainMenu;
    facade.NextSceneToLoad = Scenes::SplashScreen;
    if (c.nextFirst) {
      screen->NextButton();
    } else {
      screen->BackButton();
    }
    // Both buttons are pressed again after the first one, and neither may change the scene already
    // waiting behind the fade or the scenes recorded on the facade.
    screen->BackButton();
    screen->NextButton();
    ASSERT_TRUE(FadeSystem::Instance()->pendingScene().has_value());
    EXPECT_EQ(*FadeSystem::Instance()->pendingScene(), c.pending);
    EXPECT_EQ(facade.SessionStartScene, c.nextFirst ? Scenes::LevelSelection : Scenes::MainMenu);
    // The real target is recorded only when the loading screen stands in between, because the fade
    // then leads to that screen and not to the target. Going straight, or back, leaves the field
    // as it was.
    EXPECT_EQ(facade.NextSceneToLoad, c.loadingScreen && c.nextFirst ? Scenes::PlayerSelection : Scenes::SplashScreen);
  }
}

}  // namespace
}  // namespace hunt
