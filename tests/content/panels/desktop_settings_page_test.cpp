// The desktop settings' page of the settings panel: live preview, the panel's save and discard.

#include <gtest/gtest.h>

#include <memory>

#include "content/panels/settings_panel.h"
#include "content/scenes/game_play/fixture.h"
#include "engine/core/files.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/pointer.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "services/save/save_data.h"
#include "services/settings/desktop_settings.h"
#include "services/settings/qnt_game_settings.h"

namespace hunt {
namespace {

// Drives the desktop settings page through its own widgets and compares two views of the settings:
// InForce, which follows each change at once, and Current, which follows the panel's save. The
// fixture puts in a new SaveData before each test; the test then builds the panel, opens the page
// through the panel's button and moves the widgets. The page has to be closed before the panel's
// save or discard can be pressed, since it covers both.
constexpr const char* kPanel = "GameSettings/SettingsPanel";
constexpr const char* kPage = "GameSettings/SettingsPanel/DesktopSettingsPage";

class DesktopSettingsPageTest : public GamePlayFixture {
 protected:
  void SetUp() override {
    GamePlayFixture::SetUp();
    SaveData::SetInstance(std::make_unique<SaveData>());
  }
  // An ASSERT leaves only this helper, so after a failure here the calling test still runs on.
  void OpenPage() {
    QNT_GameSettings::Instance()->OpenSettings(false);
    ASSERT_EQ(Press(std::string(kPanel) + "/DesktopSettings"), engine::ClickResult::Ok);
    ASSERT_TRUE(Shown(kPage));
  }
  static std::string Row(const char* name) { return std::string(kPage) + "/" + name; }
  // Null when no object lies at the row or the object lacks the widget. The tests use the result
  // unchecked, so the row must exist.
  template <class Widget>
  static Widget* WidgetAt(const char* name) {
    auto* object = At(Row(name));
    return object ? object->GetComponent<Widget>() : nullptr;
  }
  static std::string ToggleText(const char* name) {
    auto* object = At(Row(name));
    auto* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->text : "<none>";
  }
};

TEST_F(DesktopSettingsPageTest, ChangesPreviewAtOnceAndThePanelsSaveStoresThem) {
  // Sensitivity 2 differs from the default of 1, so the slider can show it only by reading the
  // stored record.
  ASSERT_TRUE(DesktopSettings::Save({2, false, 60, false, 0}));
  ResetRun();
  SaveData::SetInstance(std::make_unique<SaveData>());
  content::BuildSettingsPanel();
  EXPECT_FALSE(Shown(kPage)) << "the page is built hidden";
  EXPECT_EQ(WidgetAt<engine::Slider>("SensitivitySlider")->value(), 2) << "the stored value is shown";
  OpenPage();

  WidgetAt<engine::Slider>("SensitivitySlider")->SetValue(3.5f);
  // A fraction on purpose: the record below is expected to hold 75.
  WidgetAt<engine::Slider>("FieldOfViewSlider")->SetValue(75.4f);
  EXPECT_EQ(Press(Row("InvertLookToggle")), engine::ClickResult::Ok);
  EXPECT_EQ(Press(Row("FullscreenToggle")), engine::ClickResult::Ok);
  // The value is an option's index, not a rate: index 4 has to arrive in the record as 144.
  WidgetAt<engine::Dropdown>("FrameRateDropdown")->SetValue(4);

  const DesktopSettingsRecord chosen{3.5f, true, 75, true, 144};
  EXPECT_EQ(DesktopSettings::InForce(), chosen) << "every change is previewed";
  EXPECT_EQ(DesktopSettings::Current().MouseSensitivity, 2) << "nothing is stored before the save";
  EXPECT_EQ(ToggleText("InvertLookToggle"), "On");
  EXPECT_EQ(ToggleText("FullscreenToggle"), "On");
  EXPECT_EQ(Press(std::string(kPanel) + "/SaveSettings"), engine::ClickResult::Blocked)
      << "the page covers the panel's buttons";

  EXPECT_EQ(Press(Row("ClosePage")), engine::ClickResult::Ok);
  EXPECT_EQ(Press(std::string(kPanel) + "/SaveSettings"), engine::ClickResult::Ok);
  EXPECT_EQ(DesktopSettings::Current(), chosen);
  ResetRun();
  EXPECT_EQ(DesktopSettings::Current(), chosen) << "kept for the next run";
}

TEST_F(DesktopSettingsPageTest, ThePanelsDiscardPutsTheStoredSettingsBackInForce) {
  content::BuildSettingsPanel();
  OpenPage();
  WidgetAt<engine::Slider>("SensitivitySlider")->SetValue(6);
  EXPECT_EQ(Press(Row("FullscreenToggle")), engine::ClickResult::Ok);
  WidgetAt<engine::Dropdown>("FrameRateDropdown")->SetValue(5);
  // Proves that the preview took hold, so the checks after the discard cannot pass merely because
  // nothing had changed.
  EXPECT_TRUE(DesktopSettings::Fullscreen());

  EXPECT_EQ(Press(Row("ClosePage")), engine::ClickResult::Ok);
  EXPECT_EQ(Press(std::string(kPanel) + "/DiscardSettings"), engine::ClickResult::Ok);
  // This test stored nothing, so going back means the defaults: sensitivity 1, the first frame
  // rate option and fullscreen off.
  EXPECT_EQ(DesktopSettings::InForce(), DesktopSettingsRecord{});
  EXPECT_EQ(WidgetAt<engine::Slider>("SensitivitySlider")->value(), 1);
  EXPECT_EQ(WidgetAt<engine::Dropdown>("FrameRateDropdown")->value(), 0);
  EXPECT_EQ(ToggleText("FullscreenToggle"), "Off");
  EXPECT_FALSE(engine::files::Exists(DesktopSettings::FilePath())) << "a discard writes nothing";
}

}  // namespace
}  // namespace hunt
