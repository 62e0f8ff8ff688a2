#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/instance_registry.h"
#include "engine/core/math.h"
#include "engine/input/input_event.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vector2 position;  // window pixels, origin top left
  TouchPhase phase = TouchPhase::Began;
};

// The player's input as the game reads it, main thread only. Keys and buttons go by name
// ("w", "space", "left shift", "escape", "f11", "up", "mouse 0", "controller a"; see
// key_names.h). States that say "this frame" (GetKeyDown, GetKeyUp, the mouse motion behind
// "Mouse X") last from one BeginFrame to the next. Everything is cleared for each run.
class Input {
 public:
  // Keys and controller buttons, by name. An unknown name logs once and reads false.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);

  // The named buttons of the input settings ("Fire1", "Fire2", "Fire3", "Jump", "Submit",
  // "Cancel"), each a few keys, mouse and controller buttons.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  // Mouse buttons 0 (left), 1 (right), 2 (middle); other numbers read false.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // The mouse in window pixels, origin top left.
  static Vector2 mousePosition();

  // "Horizontal", "Vertical": -1..1 from WASD, the arrows and the controller's left stick.
  // "Mouse X", "Mouse Y": this frame's relative mouse motion while the cursor is locked, and the
  // right stick, scaled by the look settings. "Mouse ScrollWheel": this frame's wheel.
  // A scenario's held value of the axis is added. No smoothing: GetAxis is GetAxisRaw.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);

  // Look speed multiplier (positive) and whether "Mouse Y" is turned upside down; from the
  // desktop settings. Each run starts at 1, not inverted. A sensitivity that is not a positive
  // finite number is logged and ignored.
  static void SetLookSettings(float sensitivity, bool invertY);
  static float lookSensitivity();
  static bool invertLook();

  static int touchCount();
  // i in 0..touchCount()-1; out of range gives a default Touch and logs.
  static Touch GetTouch(int index);
  // The left mouse button also acts as a finger.
  static bool simulateTouchWithMouse();
  static void SetSimulateTouchWithMouse(bool simulate);

  // The on-screen touch controls' buttons and axes, by name: held, pressed this frame, released
  // this frame; an axis is {x, y}, zero when never set.
  static bool GetVirtualButton(std::string_view name);
  static bool GetVirtualButtonDown(std::string_view name);
  static bool GetVirtualButtonUp(std::string_view name);
  static Vector2 GetVirtualAxis(std::string_view name);

  // Devices and scenario steps. An event waits for the next DispatchPending (the frame's input
  // phase), so events from the window's pump and from a scenario's steps take effect at the same
  // point of the frame. Events are checked: an unknown key or a non-finite number is logged and
  // dropped.
  static void Feed(InputEvent event);
  // Applies the waiting events in order: states, pointer taps (traced as clicks), controller
  // navigation. The runner calls it from an input-phase hook.
  static void DispatchPending();
  // Once a frame, before its events: ends the "this frame" states of the last frame.
  static void BeginFrame();

  // Sees every event as it is dispatched (the recorder). One observer; null removes it.
  using Observer = std::function<void(const InputEvent&)>;
  static void SetObserver(Observer observer);

  static void ResetForRun();

 private:
  static inline const ResetHook kResetForRun{"Input", &Input::ResetForRun};
};

}  // namespace engine
