/*
 * Translates SDL events into the engine's own input events. HandleInputEvent picks a handler by
 * event type; the handlers filter and rename what they get and pass it to Input::Feed, while
 * controllers coming and going only change the list of open pads. What must be remembered between
 * events (open pads, finger numbers, the cursor state) sits in one static Devices object without a
 * lock, so calls belong on one thread. BeginInputFrame does the per-frame part: controller
 * start-up and the cursor.
 */
#include "engine/backend/sdl_input.h"

#include "engine/backend/sdl_input_test_devices.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/input/key_names.h"

namespace engine::backend {
namespace {

// Below this a stick counts as centred; triggers count as pressed past half way.
constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerPressed = 0.5f;

// An open controller. Its id is the joystick instance id that later events carry. The axes are
// remembered because SDL reports one axis at a time while a stick needs both, and the trigger
// flags let only a change of state be fed.
struct Pad {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID id = 0;
  float axes[SDL_CONTROLLER_AXIS_MAX] = {};
  bool triggers[2] = {};
};

// State kept between events and frames. The applied cursor values start at -1, which equals
// neither 0 nor 1, so the first ApplyCursor with video running sets both.
struct Devices {
  bool controllers_started = false;
  std::vector<Pad> pads;
  std::map<SDL_FingerID, int> fingers;
  // The cursor state last given to SDL.
  int applied_relative = -1, applied_visible = -1;
};

Devices& TheDevices() {
  static Devices devices;
  return devices;
}

void Feed(InputEventKind kind, std::string name, int id = 0, Vector2 position = {}, Vector2 value = {}) {
  Input::Feed({kind, std::move(name), id, position, value});
}

// Keys as the input layer names them: SDL's names in lower case, the keypad as "[1]".
std::string KeyName(SDL_Keycode key) {
  // These keys have SDL names that differ from the engine's by more than case, such as "PageUp"
  // for "page up".
  switch (key) {
    case SDLK_KP_ENTER:
      return "enter";
    case SDLK_LGUI:
      return "left cmd";
    case SDLK_RGUI:
      return "right cmd";
    case SDLK_CAPSLOCK:
      return "caps lock";
    case SDLK_PAGEUP:
      return "page up";
    case SDLK_PAGEDOWN:
      return "page down";
    default:
      break;
  }
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  // Only single-character keypad keys are rewritten: "keypad 7" has 8 characters and becomes
  // "[7]", while longer names stay as they are.
  if (name.starts_with("keypad ") && name.size() == 8) return fmt::format("[{}]", name.back());
  return name;
}

void HandleKey(const SDL_KeyboardEvent& key) {
  // A held key repeats its key-down in SDL; only the first one is passed on.
  if (key.repeat) return;
  std::string name = KeyName(key.keysym.sym);
  // Keys the game has no name for (media keys...) are not input it reads.
  if (!input::IsKeyName(name)) return;
  Feed(key.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp, std::move(name));
}

// SDL numbers the buttons left, middle, right; here right is 1 and middle is 2. Other buttons give
// -1, which the caller drops.
int MouseButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

Vector2 Pixel(Sint32 x, Sint32 y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// SDL's finger ids are any 64-bit number; the game's are small ones, the lowest free.
int FingerIndex(SDL_FingerID finger, bool down) {
  auto& fingers = TheDevices().fingers;
  if (auto found = fingers.find(finger); found != fingers.end()) return found->second;
  // Only a touch-down may claim a number, so a move or lift of an unknown finger is ignored.
  if (!down) return -1;
  int index = 0;
  while (std::any_of(fingers.begin(), fingers.end(), [&](auto& entry) { return entry.second == index; })) ++index;
  // The number stays taken until the finger lifts. With 0 and 1 down, lifting 0 frees it, and the
  // next touch gets 0 while the other finger keeps 1.
  fingers[finger] = index;
  return index;
}

void HandleFinger(const SDL_TouchFingerEvent& finger) {
  int index = FingerIndex(finger.fingerId, finger.type == SDL_FINGERDOWN);
  if (index < 0) return;
  // SDL gives touch positions as fractions of the window, so 0.5 on a screen 1280 wide is 640.
  Vector2 position{finger.x * static_cast<float>(Screen::width()), finger.y * static_cast<float>(Screen::height())};
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
  InputEventKind kind = finger.type == SDL_FINGERDOWN ? InputEventKind::FingerDown
                        : finger.type == SDL_FINGERUP ? InputEventKind::FingerUp
                                                      : InputEventKind::FingerMove;
  // The index was read above, so the lift still carries its number although the entry is gone.
  if (kind == InputEventKind::FingerUp) TheDevices().fingers.erase(finger.fingerId);
  Feed(kind, "", index, position);
}

std::string ControllerButtonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "controller a";
    case SDL_CONTROLLER_BUTTON_B:
      return "controller b";
    case SDL_CONTROLLER_BUTTON_X:
      return "controller x";
    case SDL_CONTROLLER_BUTTON_Y:
      return "controller y";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "controller back";
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return "controller guide";
    case SDL_CONTROLLER_BUTTON_START:
      return "controller start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return "controller left stick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return "controller right stick";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "controller left shoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "controller right shoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "controller dpad up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "controller dpad down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "controller dpad left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "controller dpad right";
    default:
      return "";
  }
}

// The pointer goes into the pads vector: adding or removing a pad invalidates it, so don't keep it
// past the current event.
Pad* PadOf(SDL_JoystickID id) {
  auto& pads = TheDevices().pads;
  auto found = std::find_if(pads.begin(), pads.end(), [&](const Pad& pad) { return pad.id == id; });
  return found == pads.end() ? nullptr : &*found;
}

void OpenController(int device_index) {
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (!controller) {
    Debug::LogWarning(fmt::format("Input: cannot open game controller {}: {}", device_index, SDL_GetError()));
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // Opening a controller that is already open returns the same one with its reference count
  // raised; the close gives that extra reference back and the first entry stays.
  if (PadOf(id)) {
    SDL_GameControllerClose(controller);
    return;
  }
  const char* name = SDL_GameControllerName(controller);
  Debug::Log(fmt::format("Input: game controller \"{}\" connected.", name ? name : "unnamed"));
  TheDevices().pads.push_back({controller, id});
}

void CloseController(SDL_JoystickID id) {
  auto& pads = TheDevices().pads;
  auto found = std::find_if(pads.begin(), pads.end(), [&](const Pad& pad) { return pad.id == id; });
  if (found == pads.end()) return;
  SDL_GameControllerClose(found->controller);
  pads.erase(found);
}

// A stick's two axes with a round dead zone, rescaled so the edge of the zone is 0.
Vector2 StickValue(float x, float y) {
  float length = std::sqrt(x * x + y * y);
  if (length < kStickDeadZone) return {};
  // Dividing by the length keeps the direction; the early return above rules out a zero length. A
  // push of 0.6 along x gives (0.6 - 0.2) / 0.8 = 0.5. The cap at 1 holds a corner such as (1, 1)
  // to about 0.71 on each axis.
  float scale = std::min(1.f, (length - kStickDeadZone) / (1 - kStickDeadZone)) / length;
  // SDL's y grows downwards; the game's up is positive.
  return {x * scale, -y * scale};
}

void HandleAxis(const SDL_ControllerAxisEvent& motion) {
  Pad* pad = PadOf(motion.which);
  if (!pad || motion.axis >= SDL_CONTROLLER_AXIS_MAX) return;
  // SDL's range is -32768 to 32767, so the lowest value would come out just under -1 without the
  // clamp.
  float value = std::max(-1.f, static_cast<float>(motion.value) / 32767.f);
  // Stored before the switch, so the stick cases below combine this new value with the other
  // axis's last one.
  pad->axes[motion.axis] = value;
  switch (motion.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
    case SDL_CONTROLLER_AXIS_LEFTY:
      Feed(InputEventKind::Stick, "left", 0, {},
           StickValue(pad->axes[SDL_CONTROLLER_AXIS_LEFTX], pad->axes[SDL_CONTROLLER_AXIS_LEFTY]));
      break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
    case SDL_CONTROLLER_AXIS_RIGHTY:
      Feed(InputEventKind::Stick, "right", 0, {},
           StickValue(pad->axes[SDL_CONTROLLER_AXIS_RIGHTX], pad->axes[SDL_CONTROLLER_AXIS_RIGHTY]));
      break;
    // The triggers are the axes left over, and they act as buttons. Going 0.4, 0.6, 0.8 feeds a
    // single key-down at 0.6; falling back under 0.5 feeds the key-up.
    default: {
      bool left = motion.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
      bool pressed = value >= kTriggerPressed;
      bool& was = pad->triggers[left ? 0 : 1];
      if (pressed == was) break;
      was = pressed;
      Feed(pressed ? InputEventKind::KeyDown : InputEventKind::KeyUp,
           left ? "controller left trigger" : "controller right trigger");
    }
  }
}

void HandleControllerButton(const SDL_ControllerButtonEvent& press) {
  std::string name = ControllerButtonName(press.button);
  if (name.empty()) return;
  Feed(press.type == SDL_CONTROLLERBUTTONDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp, std::move(name));
}

void StartControllers() {
  Devices& devices = TheDevices();
  if (devices.controllers_started || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  // Set before the attempt, so a failure is warned about once and not tried again every frame.
  devices.controllers_started = true;
  // Devices present now arrive as SDL_CONTROLLERDEVICEADDED events.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Debug::LogWarning(fmt::format("Input: no game controllers: {}", SDL_GetError()));
    return;
  }
  StartTestDevices();
}

void ApplyCursor() {
  Devices& devices = TheDevices();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  int relative = Cursor::lockState() == CursorLockMode::Locked ? 1 : 0;
  int visible = Cursor::visible() ? 1 : 0;
  if (relative != devices.applied_relative) {
    // Recorded even if SDL then refuses the mode, so the warning comes once per change and not
    // every frame.
    devices.applied_relative = relative;
    if (SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE) != 0) {
      Debug::LogWarning(fmt::format("Input: no relative mouse mode: {}", SDL_GetError()));
    }
  }
  if (visible != devices.applied_visible) {
    devices.applied_visible = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }
}

}  // namespace

void HandleInputEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event.key);
      break;
    case SDL_MOUSEMOTION:
      // A finger's copy as a mouse would tap twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      Feed(InputEventKind::PointerMove, "", 0, Pixel(event.motion.x, event.motion.y),
           Pixel(event.motion.xrel, event.motion.yrel));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = MouseButtonIndex(event.button.button);
      // Drops both a finger's mouse copy and buttons that have no number here.
      if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) break;
      Feed(event.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::PointerDown : InputEventKind::PointerUp, "", button,
           Pixel(event.button.x, event.button.y));
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // With flipped scrolling SDL reports the opposite sign; the factor undoes that. The precise
      // value keeps fractions of a notch, as a touchpad sends them.
      float notches = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
      Feed(InputEventKind::Wheel, "", 0, {}, {0, notches});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      HandleFinger(event.tfinger);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index, good for opening it; for a removed one it
      // is the instance id, the key the pads are stored under.
      OpenController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandleControllerButton(event.cbutton);
      break;
    case SDL_CONTROLLERAXISMOTION:
      HandleAxis(event.caxis);
      break;
    default:
      break;
  }
}

// Controller start-up is tried on each call because it has to wait until SDL video is running;
// once attempted, it returns at once.
void BeginInputFrame() {
  StartControllers();
  ApplyCursor();
  RunTestDevices();
  Input::BeginFrame();
}

}  // namespace engine::backend
