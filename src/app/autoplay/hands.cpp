/*
 * Turns the bot's intentions into input events and remembers what each control was last told, so
 * that holding the same value every frame feeds only the changes. Presses are released by the next
 * BeginFrame, which therefore has to run before new presses are made.
 */
#include "app/autoplay/hands.h"

#include "engine/input/input.h"
#include "packages/native_services/alert_dialog.h"

namespace hunt::app::autoplay {
namespace {

using engine::InputEvent;
using engine::InputEventKind;

void Feed(InputEventKind kind, std::string name, engine::Vector2 position = {}, engine::Vector2 value = {}) {
  engine::Input::Feed(InputEvent{kind, std::move(name), 0, position, value});
}

}  // namespace

void Hands::Tap(engine::Vector2 pixel) {
  Feed(InputEventKind::PointerDown, "", pixel);
  Feed(InputEventKind::PointerUp, "", pixel);
}

void Hands::HoldAxis(const std::string& control, engine::Vector2 value) {
  auto held = axes_.find(control);
  if (held != axes_.end() && held->second == value) return;
  axes_[control] = value;
  Feed(InputEventKind::VirtualAxis, control, {}, value);
}

void Hands::HoldButton(const std::string& control, bool held) {
  bool& state = buttons_[control];
  if (state == held) return;
  state = held;
  Feed(held ? InputEventKind::VirtualButtonDown : InputEventKind::VirtualButtonUp, control);
}

void Hands::PressButton(const std::string& control) {
  // A button already held stays out of pressed_, so BeginFrame does not cut short a hold begun
  // with HoldButton.
  if (buttons_[control]) return;
  HoldButton(control, true);
  pressed_[control] = true;
}

bool Hands::AnswerAlert(std::string_view label) { return native_services::PressAlertButton(label); }

void Hands::LetGo() {
  for (auto& [control, value] : axes_) {
    if (value == engine::Vector2{}) continue;
    // The entry stays in the map at zero, so a later request for zero feeds nothing and any other
    // value counts as a change.
    value = {};
    Feed(InputEventKind::VirtualAxis, control);
  }
  // HoldButton finds each key already present, so it inserts nothing into the map being walked.
  for (auto& [control, held] : buttons_) HoldButton(control, false);
  pressed_.clear();
}

void Hands::BeginFrame() {
  for (auto& [control, pressed] : pressed_) HoldButton(control, false);
  pressed_.clear();
}

}  // namespace hunt::app::autoplay
