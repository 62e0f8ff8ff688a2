/*
 * Draws one alert at a time as a small tree of UI objects: a full-screen canvas, a dimming blocker
 * and a centred window with title, message and a row of buttons. A single shared record holds the
 * canvas and the serial of the dialog it shows; showing an alert closes the earlier canvas first.
 * A click passes that serial and the button's label to the caller's callback, and it is the
 * callback that decides whether to close the canvas.
 */
#include "packages/native_services/alert_dialog_canvas.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/instance_registry.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace native_services::detail {
namespace {

constexpr engine::Vector2 kWindowSize{1000, 460};
constexpr float kButtonHeight = 90;
constexpr float kButtonGap = 30;
constexpr float kMaxButtonWidth = 300;
constexpr engine::Color kDim{0, 0, 0, 0.6f};
constexpr engine::Color kWindowColour{0.1f, 0.12f, 0.1f, 0.97f};
constexpr engine::Color kButtonColour{0.2f, 0.3f, 0.2f, 1};

// The canvas can be destroyed from elsewhere while this record still names it, so the functions
// below test the Ref before they follow it.
struct Shown {
  engine::Ref<engine::GameObject> canvas;
  uint64_t serial = 0;
};

Shown& Current() {
  static Shown shown;
  return shown;
}

const engine::ResetHook kForgetCanvasOnReset{"native_services alert canvas", [] { Current() = {}; }};

// Anchors are fractions of the parent. Where both anchors agree on an axis, `size` is the object's
// own extent; where they differ, it is added to the stretched span. The title's {-60, 80} between
// {0, 1} and {1, 1} thus makes it 940 wide in the 1000-wide window, and 80 high.
engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor_min,
                         engine::Vector2 anchor_max, engine::Vector2 size, engine::Vector2 offset = {}) {
  auto* object = engine::GameObject::Create(name, parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchorMin = anchor_min;
  rect->anchorMax = anchor_max;
  rect->sizeDelta = size;
  rect->anchoredPosition = offset;
  return object;
}

engine::Text* Label(engine::GameObject* object, const std::string& text, int size) {
  auto* label = object->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = engine::TextAnchor::MiddleCenter;
  // Keeps the caption from catching taps meant for the button it is drawn on.
  label->raycastTarget = false;
  return label;
}

// Needs at least one label, because the width is divided by their number. The alert dialogs meet
// this by always adding their cancel label.
void AddButtons(engine::Transform& window, uint64_t serial, const std::vector<std::string>& labels,
                const AlertAnswer& answer) {
  float count = static_cast<float>(labels.size());
  // The buttons share what the gaps leave, up to the maximum: three get (1000 - 4 * 30) / 3 =
  // 293.3 each, while two would get 455 and are held to 300.
  float width = std::min(kMaxButtonWidth, (kWindowSize.x - kButtonGap * (count + 1)) / count);
  float row = count * width + (count - 1) * kButtonGap;
  for (size_t i = 0; i < labels.size(); ++i) {
    // The button's centre, measured from the middle of the window: two buttons of 300 make a row
    // of 630, with centres at -165 and 165.
    float x = -row / 2 + width / 2 + static_cast<float>(i) * (width + kButtonGap);
    auto* object = Rect(fmt::format("Button{}", i), &window, {0.5f, 0}, {0.5f, 0}, {width, kButtonHeight},
                        {x, kButtonGap + kButtonHeight / 2});
    object->AddComponent<engine::Image>()->color = kButtonColour;
    auto* button = object->AddComponent<engine::Button>();
    // Everything is captured by copy, since the click comes long after this call's arguments are
    // gone.
    button->onClick.Add([answer, serial, label = labels[i]] { answer(serial, label); });
    Label(Rect("Text", &object->transform(), {0, 0}, {1, 1}, {0, 0}), labels[i], 30);
  }
}

}  // namespace

void ShowAlertCanvas(uint64_t serial, const std::string& title, const std::string& message,
                     const std::vector<std::string>& buttons, AlertAnswer answer) {
  CloseAlertCanvas();
  auto* root = engine::GameObject::Create("AlertDialog");
  root->AddComponent<engine::Canvas>()->sortingOrder = kAlertSortingOrder;
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  engine::DontDestroyOnLoad(root);

  // Stretched over the screen and a raycast target: taps behind the dialog land here.
  auto* blocker = Rect("Blocker", &root->transform(), {0, 0}, {1, 1}, {0, 0});
  blocker->AddComponent<engine::Image>()->color = kDim;

  auto* window = Rect("Window", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, kWindowSize);
  window->AddComponent<engine::Image>()->color = kWindowColour;
  Label(Rect("Title", &window->transform(), {0, 1}, {1, 1}, {-60, 80}, {0, -60}), title, 44);
  Label(Rect("Message", &window->transform(), {0, 0.5f}, {1, 0.5f}, {-80, 160}, {0, 20}), message, 32);
  AddButtons(window->transform(), serial, buttons, answer);

  Current() = {root, serial};
}

void CloseAlertCanvas() {
  auto& shown = Current();
  if (auto* canvas = shown.canvas.Get()) {
    // Hidden as well as destroyed, so AlertCanvasShown reports it gone at once, whenever the
    // destruction itself takes place.
    canvas->SetActive(false);
    engine::Destroy(canvas);
  }
  // Runs even if the canvas had already vanished, so no stale serial stays behind. The cleared
  // serial 0 matches no alert, as their numbering starts at 1.
  shown = {};
}

// A matching serial alone is not enough, because the canvas may have been destroyed or switched
// off since it was drawn; the caller can then draw it again.
bool AlertCanvasShown(uint64_t serial) {
  auto& shown = Current();
  return shown.serial == serial && shown.canvas && shown.canvas->activeSelf();
}

// Compares the drawn caption, not the object's name ("Button0", "Button1"). If two buttons share a
// label, the first one found is returned; without a canvas or a match the result is null.
engine::GameObject* AlertCanvasButton(std::string_view label) {
  auto* canvas = Current().canvas.Get();
  auto* window = canvas ? canvas->transform().Find("Window") : nullptr;
  if (!window) return nullptr;
  for (auto* button : window->gameObject().GetComponentsInChildren<engine::Button>(true)) {
    auto* text = button->gameObject().GetComponentInChildren<engine::Text>(true);
    if (text && text->text == label) return &button->gameObject();
  }
  return nullptr;
}

}  // namespace native_services::detail
