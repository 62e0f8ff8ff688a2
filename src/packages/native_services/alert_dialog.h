#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace native_services {

// One action button of a dialog and what pressing it does.
struct AlertAction {
  std::string label;
  std::function<void()> onPress;
};

// A modal dialog over the game: `actions` in order, then the cancel button (pressing it only
// closes). One dialog at a time; one shown while another is open waits for it to close. Each
// dialog is traced as an "alert" event (title, message, buttons) when it opens, and drawn on a
// canvas of its own over every scene (alert_dialog_canvas.h) whose dimmed backdrop blocks every
// tap behind it; its buttons answer it as PressAlertButton does.
void ShowAlert(std::string title, std::string message, std::vector<AlertAction> actions, std::string cancelLabel);
// The same dialog, with `onCancel` run like an action's callback when the cancel button is pressed
// (for dialogs whose caller must hear every answer).
void ShowAlert(std::string title, std::string message, std::vector<AlertAction> actions, std::string cancelLabel,
               std::function<void()> onCancel);

// What the open dialog shows: its buttons are the actions' labels, then the cancel label.
struct OpenAlert {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
};

// The dialog on screen, or nullopt when none is open.
std::optional<OpenAlert> CurrentAlert();

// Taps the open dialog's drawn button of that label: the dialog closes at once (the next waiting
// one opens) and the button's callback runs on the main thread at the start of the next frame, as
// a platform dialog answers. False (and logs a warning) when no open dialog has that button or the
// tap does not reach it.
bool PressAlertButton(std::string_view label);

// Dialogs waiting behind the open one.
int WaitingAlertCount();

}  // namespace native_services
