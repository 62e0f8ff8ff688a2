/*
 * Builds the full-screen ad from engine UI objects and handles its closing. OpenOverlay returns
 * the root with the close button inactive, and the caller later passes that root to OfferClose to
 * activate it. A tap destroys the overlay and then runs the callback.
 */
#include "packages/ad_network/ad_overlay.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "packages/ad_network/ad_network.h"

namespace packages::ad_network::detail {
namespace {

// Above every canvas the game builds.
constexpr int kOverlayOrder = 32000;

// A null parent makes a root object, as for the overlay itself.
engine::GameObject* Stretched(std::string name, engine::Transform* parent) {
  auto* object = engine::GameObject::Create(std::move(name), parent);
  object->AddComponent<engine::RectTransform>()->StretchFull();
  return object;
}

engine::Text* Label(engine::GameObject* object, std::string text, int size) {
  auto* label = object->AddComponent<engine::Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->alignment = engine::TextAnchor::MiddleCenter;
  // Keeps the text from taking taps, so one on the "Close" label reaches the button behind it.
  label->raycastTarget = false;
  return label;
}

}  // namespace

engine::GameObject* OpenOverlay(std::string_view title, std::function<void()> onClose) {
  auto* overlay = Stretched(std::string(kOverlayName), nullptr);
  overlay->AddComponent<engine::Canvas>()->sortingOrder = kOverlayOrder;
  engine::DontDestroyOnLoad(overlay);

  // Catches every tap meant for the game below.
  auto* blocker = Stretched("AdBlocker", &overlay->transform());
  blocker->AddComponent<engine::Image>()->color = {0.05f, 0.05f, 0.08f, 1.0f};
  Label(Stretched("AdTitle", &overlay->transform()), std::string(title), 64);

  auto* close = engine::GameObject::Create(std::string(kCloseButtonName), &overlay->transform());
  auto* rect = close->AddComponent<engine::RectTransform>();
  // Both anchors sit in the top right corner, so the position is an offset from it. With a centred
  // pivot, 100 - 160/2 and 60 - 80/2 leave a margin of 20 on each side.
  rect->anchorMin = rect->anchorMax = {1, 1};
  rect->sizeDelta = {160, 80};
  rect->anchoredPosition = {-100, -60};
  close->AddComponent<engine::Image>()->color = {0.9f, 0.9f, 0.9f, 0.9f};
  auto* button = close->AddComponent<engine::Button>();
  Label(Stretched("Text", &close->transform()), "Close", 32)->color = {0.1f, 0.1f, 0.1f, 1.0f};
  close->SetActive(false);

  // Shared so the listener can hand the callback on once and forget it.
  auto pending = std::make_shared<std::function<void()>>(std::move(onClose));
  button->onClick.Add([overlay, pending] {
    engine::Destroy(overlay);
    // The exchange empties the shared callback before calling it, so a second click finds null and
    // does nothing. An empty onClose is skipped the same way.
    if (auto call = std::exchange(*pending, nullptr)) call();
  });
  return overlay;
}

void OfferClose(engine::GameObject* overlay) {
  // Finds the button by name among the overlay's children; without a match nothing happens.
  if (auto* close = overlay->transform().Find(kCloseButtonName)) close->gameObject().SetActive(true);
}

}  // namespace packages::ad_network::detail
