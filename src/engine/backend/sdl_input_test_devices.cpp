/*
 * Plays scripted button presses and touches through SDL. StartTestDevices parses the two variables
 * into one list sorted by time; RunTestDevices then walks it, pressing an entry in one call and
 * releasing it in the next. The list, the position in it and the virtual pad sit in one shared
 * TestDevices, so the list has to be complete before the first RunTestDevices call.
 */
#include "engine/backend/sdl_input_test_devices.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/time.h"

namespace engine::backend {
namespace {

constexpr SDL_TouchID kTestTouchDevice = 7;
constexpr SDL_FingerID kTestFinger = 1;

struct Press {
  double at = 0;
  SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;  // else a touch
  float x = 0, y = 0;
};

// held points into presses, so the vector must not change while it is set. next is the index of
// the first entry not yet pressed.
struct TestDevices {
  SDL_Joystick* pad = nullptr;
  std::vector<Press> presses;  // by time
  size_t next = 0;
  // What the last frame pressed, released this frame.
  const Press* held = nullptr;
};

TestDevices& Devices() {
  static TestDevices devices;
  return devices;
}

// "SECONDS:REST,..." items; a bad item is logged and skipped.
template <class ParseRest>
void ReadPresses(const char* variable, ParseRest parse_rest) {
  const char* text = std::getenv(variable);
  if (!text || !*text) return;
  std::istringstream items(text);
  for (std::string item; std::getline(items, item, ',');) {
    size_t colon = item.find(':');
    char* end = nullptr;
    // Without a colon the time is NAN, so the isfinite test below fails first and neither the null
    // end nor substr is used.
    double at = colon == std::string::npos ? NAN : std::strtod(item.c_str(), &end);
    Press press{at};
    bool ok = std::isfinite(at) && at >= 0 && end == item.c_str() + colon && parse_rest(item.substr(colon + 1), press);
    if (!ok) {
      Debug::LogWarning(fmt::format("Input: {} item \"{}\" is not understood; skipped.", variable, item));
      continue;
    }
    auto& presses = Devices().presses;
    // Goes in before the first strictly later press: with 1 and 3 listed, 2 lands between them and
    // a second 1 goes after the first.
    auto later = std::find_if(presses.begin(), presses.end(), [&](const Press& p) { return p.at > at; });
    presses.insert(later, press);
  }
}

bool ParseButton(const std::string& name, Press& press) {
  press.button = SDL_GameControllerGetButtonFromString(name.c_str());
  return press.button != SDL_CONTROLLER_BUTTON_INVALID;
}

bool ParsePoint(const std::string& text, Press& press) {
  float x = 0, y = 0;
  char tail = 0;
  // The %c catches trailing text: "0.5:0.5" converts two values, but "0.5:0.5x" converts three and
  // is refused.
  if (std::sscanf(text.c_str(), "%f:%f%c", &x, &y, &tail) != 2) return false;
  press.x = x;
  press.y = y;
  return x >= 0 && x <= 1 && y >= 0 && y <= 1;
}

void AttachPad() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test Controller";
  int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0 || !(Devices().pad = SDL_JoystickOpen(index))) {
    Debug::LogWarning(fmt::format("Input: cannot attach the test controller: {}", SDL_GetError()));
  }
}

void Touch(const Press& press, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
  event.tfinger.touchId = kTestTouchDevice;
  event.tfinger.fingerId = kTestFinger;
  event.tfinger.x = press.x;
  event.tfinger.y = press.y;
  event.tfinger.pressure = down ? 1.f : 0.f;
  if (SDL_PushEvent(&event) < 0) Debug::LogWarning(fmt::format("Input: cannot push a test touch: {}", SDL_GetError()));
}

// A press whose button is still INVALID is a touch. Without an attached pad, button presses do
// nothing while touches still work.
void Apply(const Press& press, bool down) {
  if (press.button == SDL_CONTROLLER_BUTTON_INVALID) return Touch(press, down);
  if (Devices().pad) SDL_JoystickSetVirtualButton(Devices().pad, press.button, down ? 1 : 0);
}

}  // namespace

void StartTestDevices() {
  ReadPresses(kTestControllerVariable, ParseButton);
  // A variable that is set but empty still attaches the pad, with nothing to press.
  bool wants_pad = std::getenv(kTestControllerVariable) != nullptr;
  ReadPresses(kTestTouchVariable, ParsePoint);
  if (wants_pad) AttachPad();
}

// Takes at most one step a call. Two presses at 1.0 give down, up, down, up over four frames, so
// the second comes late but is not lost.
void RunTestDevices() {
  TestDevices& devices = Devices();
  if (devices.held) {
    Apply(*devices.held, false);
    devices.held = nullptr;
    return;
  }
  if (devices.next >= devices.presses.size() || devices.presses[devices.next].at > Time::realtimeAsDouble()) return;
  devices.held = &devices.presses[devices.next++];
  Apply(*devices.held, true);
}

}  // namespace engine::backend
