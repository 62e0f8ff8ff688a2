#include "packages/native_services/alert_dialog.h"

#include <algorithm>
#include <deque>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"
#include "engine/core/trace.h"
#include "packages/native_services/main_thread_queue.h"

namespace native_services {
namespace {

struct Dialog {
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

const engine::ResetHook kCloseOnReset{"native_services alerts", [] { Dialogs().clear(); }};

void TraceOpened(const Dialog& dialog) {
  engine::Trace::Emit("alert", {{"title", dialog.title}, {"message", dialog.message}, {"buttons", dialog.Buttons()}});
}

}  // namespace

void ShowAlert(std::string title, std::string message, std::vector<AlertAction> actions, std::string cancelLabel) {
  ShowAlert(std::move(title), std::move(message), std::move(actions), std::move(cancelLabel), nullptr);
}

void ShowAlert(std::string title, std::string message, std::vector<AlertAction> actions, std::string cancelLabel,
               std::function<void()> onCancel) {
  auto& dialogs = Dialogs();
  dialogs.push_back(
      {std::move(title), std::move(message), std::move(actions), std::move(cancelLabel), std::move(onCancel)});
  if (dialogs.size() == 1) TraceOpened(dialogs.front());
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
  Dialog& open = dialogs.front();
  std::function<void()> onPress;
  auto action = std::find_if(open.actions.begin(), open.actions.end(), [&](auto& a) { return a.label == label; });
  if (action != open.actions.end()) {
    onPress = std::move(action->onPress);
  } else if (label == open.cancelLabel) {
    onPress = std::move(open.onCancel);
  } else {
    engine::Debug::LogWarning(fmt::format("Alert \"{}\" has no button \"{}\"; its buttons are {}.", open.title, label,
                                          nlohmann::json(open.Buttons()).dump()));
    return false;
  }
  engine::Debug::Log(fmt::format("Alert \"{}\": pressed \"{}\".", open.title, label));
  dialogs.pop_front();
  if (onPress) detail::PostAnswer(std::move(onPress));
  if (!dialogs.empty()) TraceOpened(dialogs.front());
  return true;
}

int WaitingAlertCount() { return std::max(0, static_cast<int>(Dialogs().size()) - 1); }

}  // namespace native_services
