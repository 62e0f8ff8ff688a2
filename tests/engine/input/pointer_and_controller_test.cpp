// The window's ways to a button: the mouse and a finger through the pointer, the game controller
// through its selection, each traced as the scenario's click is.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/sdl_input.h"
#include "engine/core/screen.h"
#include "engine/input/controller_navigation.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_scene.h"
#include "flow/trace_capture.h"
#include "input_events.h"

namespace engine::test {
namespace {

// Two 200x80 buttons, "Left" and "Right", 400 units either side of the centre of a full-HD
// canvas; their centres are the window pixels (560, 540) and (1360, 540).
class InputToButtonsTest : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    Input::ResetForRun();
    Canvas* canvas = MakeCanvas("Menu");
    left = MakeButton(*canvas, "Left", -400, left_clicks);
    right = MakeButton(*canvas, "Right", 400, right_clicks);
  }
  void TearDown() override {
    Input::ResetForRun();
    Cursor::ResetForRun();
    UiScene::TearDown();
  }

  Button* MakeButton(Canvas& canvas, std::string name, float x, int& clicks) {
    RectTransform* rect = MakeRect(std::move(name), canvas, {x, 0}, {200, 80});
    rect->gameObject().AddComponent<Image>();
    auto* button = rect->gameObject().AddComponent<Button>();
    button->onClick.Add([&clicks] { ++clicks; });
    return button;
  }

  static void Frame(std::vector<InputEvent> events) {
    Input::BeginFrame();
    for (auto& event : events) Input::Feed(event);
    Input::DispatchPending();
  }
  static void Frame(std::vector<SDL_Event> events) {
    backend::BeginInputFrame();
    for (auto& event : events) backend::HandleInputEvent(event);
    Input::DispatchPending();
  }

  std::vector<std::string> ClickLines() const {
    std::vector<std::string> lines;
    for (auto& event : trace.Events("click")) {
      lines.push_back(event["path"].get<std::string>() + " " + event["result"].get<std::string>());
    }
    return lines;
  }

  test_support::TraceCapture trace;
  Button* left = nullptr;
  Button* right = nullptr;
  int left_clicks = 0, right_clicks = 0;
};

SDL_Event MouseButton(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event ControllerButton(Uint32 type, SDL_GameControllerButton button) {
  SDL_Event event{};
  event.type = type;
  event.cbutton.button = static_cast<Uint8>(button);
  return event;
}

TEST_F(InputToButtonsTest, AMouseClickIsATracedTapOnTheButtonUnderIt) {
  Frame(std::vector<SDL_Event>{MouseButton(SDL_MOUSEBUTTONDOWN, 560, 540)});
  EXPECT_EQ(left_clicks, 0);
  Frame(std::vector<SDL_Event>{MouseButton(SDL_MOUSEBUTTONUP, 565, 545)});
  EXPECT_EQ(left_clicks, 1);
  EXPECT_EQ(right_clicks, 0);
  EXPECT_EQ(ClickLines(), (std::vector<std::string>{"Menu/Left ok"}));

  // A button that refuses: traced with its result, listeners not run.
  right->interactable = false;
  Frame(std::vector<InputEvent>{E(Kind::PointerDown, "", 0, {1360, 540}), E(Kind::PointerUp, "", 0, {1360, 540})});
  EXPECT_EQ(ClickLines().back(), "Menu/Right not_interactable");
  EXPECT_EQ(right_clicks, 0);

  // Pressed on one button and let go over the other: no tap.
  right->interactable = true;
  Frame(std::vector<InputEvent>{E(Kind::PointerDown, "", 0, {560, 540}), E(Kind::PointerUp, "", 0, {1360, 540})});
  EXPECT_EQ(ClickLines().size(), 2u);
  EXPECT_EQ(left_clicks, 1);
  EXPECT_EQ(right_clicks, 0);

  // While the cursor is locked the mouse aims; a click taps no button, even one let go of after
  // the lock ends.
  Cursor::SetLockState(CursorLockMode::Locked);
  Frame(std::vector<InputEvent>{E(Kind::PointerDown, "", 0, {560, 540})});
  Cursor::SetLockState(CursorLockMode::None);
  Frame(std::vector<InputEvent>{E(Kind::PointerUp, "", 0, {560, 540})});
  EXPECT_EQ(left_clicks, 1);
  EXPECT_EQ(ClickLines().size(), 2u);
}

TEST_F(InputToButtonsTest, WhileADropDownListIsOpenAReleaseIsATapOnTheDropDown) {
  RectTransform* rect = MakeRect("Quality", *RootCanvasOf(left->gameObject()), {0, 300}, {300, 60});
  rect->gameObject().AddComponent<Image>();
  auto* dropdown = rect->gameObject().AddComponent<Dropdown>();
  dropdown->AddOptions({"Low", "High"});
  dropdown->Show();
  // The second option's row, in window pixels of the full-HD screen.
  Rect row = LayoutDropdownList(*dropdown).items.at(1);
  Vector2 pixel{row.x + row.width / 2, 1080 - (row.y + row.height / 2)};
  Frame(std::vector<InputEvent>{E(Kind::PointerDown, "", 0, pixel), E(Kind::PointerUp, "", 0, pixel)});
  EXPECT_EQ(dropdown->value(), 1);
  // Outside the list: it only closes.
  dropdown->Show();
  Frame(std::vector<InputEvent>{E(Kind::PointerDown, "", 0, {5, 5}), E(Kind::PointerUp, "", 0, {5, 5})});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(ClickLines(), (std::vector<std::string>{"Menu/Quality ok", "Menu/Quality not_found"}));
}

TEST_F(InputToButtonsTest, AFingerTapsAtItsNormalisedPositionOnTheScreen) {
  Screen::SetSize(1280, 720);
  // (1360, 540) of 1920x1080 is the same place of a 1280x720 window.
  Frame(std::vector<SDL_Event>{Finger(SDL_FINGERDOWN, 77, 1360.f / 1920, 0.5f)});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 1280 * 1360.f / 1920);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  // A second finger only touches.
  Frame(std::vector<SDL_Event>{Finger(SDL_FINGERDOWN, 78, 560.f / 1920, 0.5f),
                               Finger(SDL_FINGERUP, 78, 560.f / 1920, 0.5f)});
  EXPECT_EQ(left_clicks, 0);
  Frame(std::vector<SDL_Event>{Finger(SDL_FINGERUP, 77, 1360.f / 1920, 0.5f)});
  EXPECT_EQ(right_clicks, 1);
  EXPECT_EQ(ClickLines(), (std::vector<std::string>{"Menu/Right ok"}));
}

TEST_F(InputToButtonsTest, TheControllerMovesItsSelectionAndPressesTheSelectedButton) {
  auto press = [&](SDL_GameControllerButton button) {
    Frame(std::vector<SDL_Event>{ControllerButton(SDL_CONTROLLERBUTTONDOWN, button)});
    Frame(std::vector<SDL_Event>{ControllerButton(SDL_CONTROLLERBUTTONUP, button)});
  };
  // Nothing selected yet: A selects the button drawn last rather than pressing anything.
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(input::SelectedButton(), &right->gameObject());
  EXPECT_EQ(right_clicks, 0);

  press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(input::SelectedButton(), &left->gameObject());
  // Nothing further left, nothing above: the selection stays.
  press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(input::SelectedButton(), &left->gameObject());
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(left_clicks, 1);
  EXPECT_EQ(ClickLines(), (std::vector<std::string>{"Menu/Left ok"}));

  // A button that can no longer be clicked leaves the way; the selection starts again.
  left->interactable = false;
  press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(input::SelectedButton(), &right->gameObject());
  // A dialog's canvas drawn above takes the selection.
  Canvas* dialog = MakeCanvas("Dialog", 5);
  int dialog_clicks = 0;
  Button* ok = MakeButton(*dialog, "Ok", 0, dialog_clicks);
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(input::SelectedButton(), &ok->gameObject());
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(dialog_clicks, 1);
}

TEST_F(InputToButtonsTest, SdlKeysByTheirNamesWithRepeatsAndUnnamedKeysIgnored) {
  auto key = [](Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
  };
  Frame(std::vector<SDL_Event>{key(SDL_KEYDOWN, SDLK_LSHIFT), key(SDL_KEYDOWN, SDLK_KP_ENTER),
                               key(SDL_KEYDOWN, SDLK_F11), key(SDL_KEYDOWN, SDLK_KP_7), key(SDL_KEYDOWN, SDLK_a)});
  for (const char* name : {"left shift", "enter", "f11", "[7]", "a"}) EXPECT_TRUE(Input::GetKeyDown(name)) << name;
  Frame(std::vector<SDL_Event>{key(SDL_KEYDOWN, SDLK_a, 1), key(SDL_KEYUP, SDLK_LSHIFT)});
  EXPECT_FALSE(Input::GetKeyDown("a"));
  EXPECT_TRUE(Input::GetKey("a"));
  EXPECT_TRUE(Input::GetKeyUp("left shift"));
}

}  // namespace
}  // namespace engine::test
