#pragma once

#include <optional>
#include <string_view>

#include "content/procedural/ui_icons.h"
#include "engine/core/math.h"

namespace hunt::content {

// How a button is dressed, chosen by the operation it is named after: the main way forward is
// blaze orange, leaving the game red, everything else moss; the icon says what it does.
struct ButtonLook {
  engine::Color fill;
  std::optional<UiIcon> icon;
  bool iconOnly = false;    // the label stays for the reader of the tree, drawn clear
  bool largeLabel = false;  // a grid cell showing a number
};

ButtonLook ButtonLookFor(std::string_view button_name);

}  // namespace hunt::content
