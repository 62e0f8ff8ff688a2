#pragma once

namespace engine::backend {

// Devices a window test cannot make from outside the process, pressed through SDL as real ones
// are, so their events take the same way in (the window's pump, HandleInputEvent). Off unless
// the variables are set:
//
//   HUNTGAME_TEST_CONTROLLER="SECONDS:BUTTON,..."  a virtual game controller (SDL's virtual
//       joystick with the standard layout); each BUTTON, as SDL names it ("a", "dpdown",
//       "start"), is held for one frame once real time reaches SECONDS.
//   HUNTGAME_TEST_TOUCH="SECONDS:X:Y,..."  a finger down at X, Y (fractions of the window) once
//       real time reaches SECONDS, up on the next frame.
inline constexpr const char* kTestControllerVariable = "HUNTGAME_TEST_CONTROLLER";
inline constexpr const char* kTestTouchVariable = "HUNTGAME_TEST_TOUCH";

// Once SDL's game controllers are up.
void StartTestDevices();
// Once a frame, before the frame's events are polled.
void RunTestDevices();

}  // namespace engine::backend
