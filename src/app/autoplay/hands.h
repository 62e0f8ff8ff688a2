#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace hunt::app::autoplay {

// The bot's hands: everything it does goes through the input a person has, fed to engine::Input
// as the window's devices and the scenario steps feed it (taps at window pixels, the on-screen
// touch controls by name, the answer to a modal dialog). Events take effect at the frame's input
// dispatch, so the bot runs before it.
class Hands {
 public:
  // A tap (press and release) at a window pixel.
  void Tap(engine::Vector2 pixel);
  // Holds a joystick's or touchpad's axis ("Move Joystick", "Look Touchpad") until changed.
  void HoldAxis(const std::string& control, engine::Vector2 value);
  // Holds a touch button down, or lets it go.
  void HoldButton(const std::string& control, bool held);
  // Presses a touch button this frame and lets it go at the next BeginFrame.
  void PressButton(const std::string& control);
  // Taps the open modal dialog's button of that label; false when it has none.
  bool AnswerAlert(std::string_view label);
  // Lets go of every control (a menu, a scene change).
  void LetGo();
  // Once a frame before the bot acts: lets go of the buttons pressed last frame.
  void BeginFrame();

 private:
  std::map<std::string, engine::Vector2, std::less<>> axes_;
  std::map<std::string, bool, std::less<>> buttons_;
  std::map<std::string, bool, std::less<>> pressed_;
};

}  // namespace hunt::app::autoplay
