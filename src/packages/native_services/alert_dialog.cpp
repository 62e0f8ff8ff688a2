#include "packages/native_services/alert_dialog.h"

#include <algorithm>
#include <deque>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"
#include "engine/core/trace.h"
#include "engine/ui/pointer.h"
#include "packages/native_services/alert_dialog_canvas.h"
#include "packages/native_services/main_thread_queue.h"

namespace native_services {
namespace {

struct Dialog {
  uint64_t serial = 0;
  std::string title;
  std::string message;
  std::vector<AlertAction> actions;
  std::string cancelLabel;
  std::function<void()> onCancel;

  std::vector<std::string> Buttons() const {
    std::vector<std::string> buttons;
    for (auto& action : actions) buttons.push_back(action.label);
    buttons.push_back(cancelLabel);
    return buttons;
  }
};

// The front dialog is the open one; the rest wait in the order shown.
std::deque<Dialog>& Dialogs() {
  static std::deque<Dialog> dialogs;
  return dialogs;
}

uint64_t next_serial = 1;

const engine::ResetHook kCloseOnReset{"native_services alerts", [] { Dialogs().clear(); }};

void Answer(uint64_t serial, const std::string& label);

void ShowCanvas(const Dialog& dialog) {
  detail::ShowAlertCanvas(dialog.serial, dialog.title, dialog.message, dialog.Buttons(), Answer);
}

void Opened(const Dialog& dialog) {
  engine::Trace::Emit("alert", {{"title", dialog.title}, {"message", dialog.message}, {"buttons", dialog.Buttons()}});
  ShowCanvas(dialog);
}

// A button of the open dialog was clicked: the dialog closes, the next one opens, and the answer
// runs at the next frame's start.
void Answer(uint64_t serial, const std::string& label) {
  auto& dialogs = Dialogs();
  // A click that reaches a dialog already answered this frame changes nothing.
  if (dialogs.empty() || dialogs.front().serial != serial) return;
  Dialog& open = dialogs.front();
  std::function<void()> onPress;
  auto action = std::find_if(open.actions.begin(), open.actions.end(), [&](auto& a) { return a.label == label; });
  onPress = action != open.actions.end() ? std::move(action->onPress) : std::move(open.onCancel);
  engine::Debug::Log(fmt::format("Alert \"{}\": pressed \"{}\".", open.title, label));
  dialogs.pop_front();
  detail::CloseAlertCanvas();
  if (onPress) detail::PostAnswer(std::move(onPress));
  if (!dialogs.empty()) Opened(dialogs.front());
}

}  // namespace

void ShowAlert(std::string title, std::string message, std::vector<AlertAction> actions, std::string cancelLabel) {
  ShowAlert(std::move(title), std::move(message), std::move(actions), std::move(cancelLabel), nullptr);
}

void ShowAlert(std::string title, std::string message, std::vector<AlertAction> actions, std::string cancelLabel,
               std::function<void()> onCancel) {
  auto& dialogs = Dialogs();
  dialogs.push_back({next_serial++, std::move(title), std::move(message), std::move(actions), std::move(cancelLabel),
                     std::move(onCancel)});
  if (dialogs.size() == 1) Opened(dialogs.front());
}

std::optional<OpenAlert> CurrentAlert() {
  auto& dialogs = Dialogs();
  if (dialogs.empty()) return std::nullopt;
  auto& open = dialogs.front();
  return OpenAlert{open.title, open.message, open.Buttons()};
}

bool PressAlertButton(std::string_view label) {
  auto& dialogs = Dialogs();
  if (dialogs.empty()) {
    engine::Debug::LogWarning(fmt::format("Alert: no dialog is open to press \"{}\".", label));
    return false;
  }
  const Dialog& open = dialogs.front();
  // A scene's teardown may have taken the canvas; the dialog is still waiting for its answer.
  if (!detail::AlertCanvasShown(open.serial)) ShowCanvas(open);
  auto* button = detail::AlertCanvasButton(label);
  if (!button) {
    engine::Debug::LogWarning(fmt::format("Alert \"{}\" has no button \"{}\"; its buttons are {}.", open.title, label,
                                          nlohmann::json(open.Buttons()).dump()));
    return false;
  }
  // The same tap a player makes on the drawn button.
  auto result = engine::Click(button);
  if (result == engine::ClickResult::Ok) return true;
  engine::Debug::LogWarning(
      fmt::format("Alert \"{}\": button \"{}\" cannot be pressed ({}).", open.title, label, engine::ToString(result)));
  return false;
}

int WaitingAlertCount() { return std::max(0, static_cast<int>(Dialogs().size()) - 1); }

}  // namespace native_services
