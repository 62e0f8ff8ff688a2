#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace native_services::detail {

// Over every scene canvas and the fader's cover: a dialog is answered before anything else.
inline constexpr int kAlertSortingOrder = 2000;

// Called with the dialog's serial and the label of the button pressed.
using AlertAnswer = std::function<void(uint64_t serial, const std::string& label)>;

// Builds the open dialog's canvas, "AlertDialog": a dimmed "Blocker" over the whole screen that
// catches every tap behind the dialog, and a "Window" with "Title", "Message" and one button per
// label ("Button0", "Button1", ... each with a "Text" child) whose click calls `answer`. The canvas
// survives scene loads. Replaces any canvas shown before.
void ShowAlertCanvas(uint64_t serial, const std::string& title, const std::string& message,
                     const std::vector<std::string>& buttons, AlertAnswer answer);
// Hides the canvas at once (so it blocks nothing more this frame) and destroys it.
void CloseAlertCanvas();
// Whether the canvas of dialog `serial` is up (a scene's teardown may have taken it).
bool AlertCanvasShown(uint64_t serial);
// The button labelled `label` on the canvas, or null.
engine::GameObject* AlertCanvasButton(std::string_view label);

}  // namespace native_services::detail
