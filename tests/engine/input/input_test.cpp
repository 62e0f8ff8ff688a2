/*
 * Feeds made-up device events into the static Input state and checks what a game would read in
 * that frame and the next. Events wait in a queue until DispatchPending, so the Frame helper
 * begins a frame, feeds its events and dispatches them, and the checks follow. A press or release
 * shows for one frame, while held keys, held axes and virtual axes last until another event or a
 * reset. Input and Cursor are reset around each test, and the log lines are collected so that
 * refused names and numbers can be counted.
 */
#include "engine/input/input.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/input/cursor.h"
#include "input_events.h"

namespace engine::test {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::ResetForRun();
    Cursor::ResetForRun();
    // The listener is added after the resets, so anything they log is not counted. It captures
    // this, and TearDown removes it before the fixture goes away.
    log_ = Debug::AddListener([this](LogLevel, std::string_view text) { logs_.emplace_back(text); });
  }
  void TearDown() override {
    Debug::RemoveListener(log_);
    Input::ResetForRun();
    Cursor::ResetForRun();
  }

  // One frame as the window runs it: the frame begins, its events arrive, the input phase
  // applies them.
  static void Frame(std::vector<InputEvent> events = {}) {
    Input::BeginFrame();
    for (auto& event : events) Input::Feed(event);
    Input::DispatchPending();
  }
  // Serves any event that needs no more than a kind and a name, virtual buttons included.
  static InputEvent Key(Kind kind, std::string name) { return E(kind, std::move(name)); }

  std::vector<std::string> logs_;
  int log_ = 0;
};

TEST_F(InputTest, KeyDownAndUpLastOneFrameAndHeldKeysStayHeld) {
  Frame({Key(Kind::KeyDown, "w")});
  EXPECT_TRUE(Input::GetKeyDown("w"));
  EXPECT_TRUE(Input::GetKey("w"));
  EXPECT_FALSE(Input::GetKeyUp("w"));

  Frame();
  EXPECT_FALSE(Input::GetKeyDown("w"));
  EXPECT_TRUE(Input::GetKey("w"));

  // A second press of a held key (a lost release) is not a new press.
  Frame({Key(Kind::KeyDown, "w")});
  EXPECT_FALSE(Input::GetKeyDown("w"));

  Frame({Key(Kind::KeyUp, "w")});
  EXPECT_TRUE(Input::GetKeyUp("w"));
  EXPECT_FALSE(Input::GetKey("w"));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp("w"));

  // Pressed and released between two frames: both show for that one frame.
  Frame({Key(Kind::KeyDown, "space"), Key(Kind::KeyUp, "space")});
  EXPECT_TRUE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKeyUp("space"));
  EXPECT_FALSE(Input::GetKey("space"));
}

TEST_F(InputTest, EventsWaitForTheInputPhase) {
  // The steps of Frame are written out here so that the state can be checked between Feed and
  // DispatchPending.
  Input::BeginFrame();
  Input::Feed(Key(Kind::KeyDown, "escape"));
  EXPECT_FALSE(Input::GetKey("escape"));
  Input::DispatchPending();
  EXPECT_TRUE(Input::GetKeyDown("escape"));
}

TEST_F(InputTest, ControllerButtonsPlayTheKeyboardsActionsAndNamedButtons) {
  Frame({Key(Kind::KeyDown, "controller y"), Key(Kind::KeyDown, "controller left stick")});
  // The controller's y button plays the space key and with it Jump, and a click of the left stick
  // plays left shift. Neither touches Fire1, which comes from the pointer below.
  EXPECT_TRUE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKey("left shift"));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_FALSE(Input::GetButton("Fire1"));

  Frame({E(Kind::PointerDown, "", 0, {10, 20})});
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetKey("mouse 0"));
  // A press carries its own position, so the pointer is placed without a move event.
  EXPECT_EQ(Input::mousePosition(), (Vector2{10, 20}));
  Frame({E(Kind::PointerUp, "", 0, {12, 20})});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // A button number outside the known range reads as not pressed.
  EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, UnknownNamesAndBadNumbersAreLoggedAndChangeNothing) {
  EXPECT_FALSE(Input::GetKey("jump"));
  // The repeated name adds no line, so the three lines are for "jump", "Sideways" and "Fire9".
  EXPECT_FALSE(Input::GetKey("jump"));
  EXPECT_EQ(Input::GetAxis("Sideways"), 0);
  EXPECT_FALSE(Input::GetButton("Fire9"));
  // One line per unknown name, not one per frame.
  EXPECT_EQ(logs_.size(), 3u);

  float nan = std::numeric_limits<float>::quiet_NaN();
  Frame({Key(Kind::KeyDown, "hyper"), E(Kind::PointerMove, "", 0, {nan, 1}),
         E(Kind::HeldAxis, "Mouse X", 0, {}, {std::numeric_limits<float>::infinity(), 0}),
         E(Kind::HeldAxis, "Throttle", 0, {}, {1, 0}), E(Kind::Stick, "middle", 0, {}, {1, 0}),
         E(Kind::PointerDown, "", 5, {1, 1})});
  // Each of the six events adds one line to the three before: an unknown key, a NaN position, an
  // infinite axis value, an unknown axis, an unknown stick and an unknown pointer button.
  EXPECT_EQ(logs_.size(), 9u);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
  // One bad number drops the whole event, so the valid y of 1 is not applied either.
  EXPECT_EQ(Input::mousePosition(), (Vector2{0, 0}));
}

TEST_F(InputTest, MoveAxesComeFromKeysAndTheLeftStickClampedWithHeldValuesAdded) {
  struct Case {
    const char* name;
    std::vector<InputEvent> events;
    float horizontal, vertical;
  };
  // Sources are summed and then clamped to the range from -1 to 1: "a" and "left" make -2, read as
  // -1, and a stick at 0.5 with "d" makes 1.5, read as 1.
  const std::vector<Case> cases = {
      {"d", {Key(Kind::KeyDown, "d")}, 1, 0},
      {"a and left arrow clamp", {Key(Kind::KeyDown, "a"), Key(Kind::KeyDown, "left")}, -1, 0},
      {"w and s cancel", {Key(Kind::KeyDown, "w"), Key(Kind::KeyDown, "s")}, 0, 0},
      {"up arrow", {Key(Kind::KeyDown, "up")}, 0, 1},
      {"stick", {E(Kind::Stick, "left", 0, {}, {0.5f, -0.25f})}, 0.5f, -0.25f},
      {"stick and key clamp", {E(Kind::Stick, "left", 0, {}, {0.5f, 0}), Key(Kind::KeyDown, "d")}, 1, 0},
      {"held by a scenario", {E(Kind::HeldAxis, "Vertical", 0, {}, {0.75f, 0})}, 0, 0.75f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Keys and sticks stay held from frame to frame, so without a reset one case would leak into
    // the next.
    Input::ResetForRun();
    Frame(c.events);
    // One axis is read raw and the other through GetAxis. Both show the full value in the first
    // frame, with no smoothing.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.vertical);
  }
}

TEST_F(InputTest, MouseLookMovesOnlyWhileLockedScaledByTheLookSettingsForOneFrame) {
  InputEvent move = E(Kind::PointerMove, "", 0, {100, 100}, {10, -20});
  Frame({move});
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);

  Cursor::SetLockState(CursorLockMode::Locked);
  Frame({move, move});
  // Two moves of 10 pixels add up to 20, at 0.1 per pixel. Vertically, -40 pixels become 4 because
  // the sign is turned.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
  // Pixels grow downwards; moving up looks up.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 4.0f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);

  Input::SetLookSettings(2, true);
  Frame({move});
  // One move at sensitivity 2 gives 10 * 0.1 * 2 = 2, and inversion makes the vertical value -4.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -4.0f);
  Input::SetLookSettings(std::numeric_limits<float>::quiet_NaN(), false);
  Input::SetLookSettings(0, false);
  // A sensitivity of NaN or 0 refuses the whole call, so inversion stays on although false was
  // passed.
  EXPECT_EQ(Input::lookSensitivity(), 2);
  EXPECT_TRUE(Input::invertLook());

  // A held value stays until changed.
  Frame({E(Kind::HeldAxis, "Mouse X", 0, {}, {0.5f, 0})});
  Frame();
  // The sensitivity is still 2, so a held value is not scaled by it.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.5f);

  Frame({E(Kind::Wheel, "", 0, {}, {0, -2})});
  // Wheel movement is scaled by a tenth and, unlike a held axis, is gone in the next frame.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.2f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndEndedOnesLeaveNextFrame) {
  Frame({E(Kind::FingerDown, "", 3, {50, 60})});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  Frame();
  // A finger without events goes from Began to Stationary by itself.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Frame({E(Kind::FingerMove, "", 3, {55, 60}), E(Kind::FingerDown, "", 4, {5, 6})});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{55, 60}));
  Frame({E(Kind::FingerUp, "", 3, {56, 61})});
  // The ended touch keeps its place in the list for this frame, so its end can be read.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  // Finger 4 has moved from index 1 to index 0. An index is good for one frame only; fingerId
  // tells which finger it is.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: logged, a default touch

  Input::ResetForRun();
  // With simulation on, pointer 0 produces a touch that goes through the same phases as a finger.
  Input::SetSimulateTouchWithMouse(true);
  Frame({E(Kind::PointerDown, "", 0, {7, 8})});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{7, 8}));
  Frame({E(Kind::PointerMove, "", 0, {9, 8}, {2, 0})});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  Frame({E(Kind::PointerUp, "", 0, {9, 8})});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, VirtualButtonsAndAxesOfTheTouchControls) {
  Frame({Key(Kind::VirtualButtonDown, "Sprint"), E(Kind::VirtualAxis, "Move Joystick", 0, {}, {0.3f, -1})});
  EXPECT_TRUE(Input::GetVirtualButtonDown("Sprint"));
  EXPECT_TRUE(Input::GetVirtualButton("Sprint"));
  EXPECT_EQ(Input::GetVirtualAxis("Move Joystick"), (Vector2{0.3f, -1}));
  // A virtual axis that has had no event reads as zero.
  EXPECT_EQ(Input::GetVirtualAxis("Look Touchpad"), (Vector2{0, 0}));
  Frame({Key(Kind::VirtualButtonUp, "Sprint")});
  EXPECT_TRUE(Input::GetVirtualButtonUp("Sprint"));
  EXPECT_FALSE(Input::GetVirtualButton("Sprint"));
  Frame();
  EXPECT_FALSE(Input::GetVirtualButtonUp("Sprint"));
  // No event has changed the axis since the first frame, so it keeps its value while the button's
  // release has passed.
  EXPECT_EQ(Input::GetVirtualAxis("Move Joystick"), (Vector2{0.3f, -1}));
}

TEST_F(InputTest, TheObserverSeesEachEventAsDispatchedAndTheRunResetKeepsIt) {
  std::vector<std::string> seen;
  Input::SetObserver([&](const InputEvent& event) { seen.push_back(event.name); });
  Input::Feed(Key(Kind::KeyDown, "q"));
  // The observer is called on dispatch, not when an event is fed.
  EXPECT_TRUE(seen.empty());
  Input::DispatchPending();
  Frame({Key(Kind::KeyDown, "nonsense"), Key(Kind::KeyUp, "q")});
  // The unknown key "nonsense" is refused before it reaches the observer, so only the press and
  // release of "q" are seen.
  EXPECT_EQ(seen, (std::vector<std::string>{"q", "q"}));

  Frame({Key(Kind::KeyDown, "e")});
  Input::ResetForRun();
  // The reset lets go of held keys but leaves the observer in place, which the next frame proves
  // with "r".
  EXPECT_FALSE(Input::GetKey("e"));
  Frame({Key(Kind::KeyDown, "r")});
  EXPECT_EQ(seen.back(), "r");
  // The reset in TearDown would keep the observer, which refers to the local vector, so it has to
  // be taken off here.
  Input::SetObserver(nullptr);
}

}  // namespace
}  // namespace engine::test
