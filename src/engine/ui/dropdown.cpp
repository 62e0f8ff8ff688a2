/*
 * Keeps a dropdown's selection within its options and tracks the one open list in a shared Ref,
 * which Show sets and Hide clears. Reads go through ExpandedDropdown, which also forgets a
 * dropdown that is no longer active and enabled. LayoutDropdownList works out the rows afresh from
 * the current options.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/instance_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

Ref<Dropdown>& Expanded() {
  static Ref<Dropdown> expanded;
  return expanded;
}

const ResetHook kForgetExpanded{"ExpandedDropdown", [] { Expanded().Reset(); }};

}  // namespace

Dropdown* ExpandedDropdown() {
  Dropdown* dropdown = Expanded().Get();
  if (dropdown && !dropdown->isActiveAndEnabled()) {
    Expanded().Reset();
    return nullptr;
  }
  return dropdown;
}

void Dropdown::Show() {
  if (isActiveAndEnabled() && !options.empty()) Expanded() = Ref<Dropdown>(this);
}

void Dropdown::Hide() {
  // Hiding a closed dropdown must not close another one's list.
  if (Expanded().Get() == this) Expanded().Reset();
}

bool Dropdown::IsExpanded() const { return ExpandedDropdown() == this; }

DropdownListLayout LayoutDropdownList(const Dropdown& dropdown) {
  Rect own = ScreenRectOf(dropdown.gameObject());
  float row = std::max(dropdown.itemHeight, 1.0f);
  DropdownListLayout layout;
  float height = row * static_cast<float>(dropdown.options.size());
  // Below the dropdown, unless the canvas ends first: then above it.
  float top = own.y;
  Canvas* canvas = RootCanvasOf(dropdown.gameObject());
  float canvas_height = canvas ? canvas->rootRect().height : 0;
  // Flips only when the list fits above; if it fits neither way it stays below. On a canvas 1080
  // high, a dropdown at y 100, 60 high, with four rows of 64 has 100 - 256 < 0 and 416 <= 1080, so
  // top becomes 416.
  if (top - height < 0 && own.y + own.height + height <= canvas_height) {
    top = own.y + own.height + height;
  }
  layout.list = {own.x, top - height, own.width, height};
  for (size_t i = 0; i < dropdown.options.size(); ++i) {
    // A rect's y is its bottom edge, hence i + 1: the first option's row ends exactly at top.
    layout.items.push_back({own.x, top - row * static_cast<float>(i + 1), own.width, row});
  }
  return layout;
}

int Dropdown::Clamp(int index) const {
  // Without options this is 0 rather than -1, as std::clamp needs its upper bound no lower than
  // its lower one.
  int last = std::max(0, static_cast<int>(options.size()) - 1);
  return std::clamp(index, 0, last);
}

// Stored indices can outlive options removed later; reading clamps them.
int Dropdown::value() const { return Clamp(value_); }

void Dropdown::SetValue(int index) { Set(index, true); }

void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::Set(int index, bool notify) {
  int clamped = Clamp(index);
  // Compared with the clamped reading, not the raw value_: if value_ is 5 and three options
  // remain, setting 2 stores it without notifying.
  bool changed = clamped != value();
  value_ = clamped;
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
}

std::string Dropdown::captionText() const { return options.empty() ? std::string() : options[value()]; }

void Dropdown::Report(nlohmann::ordered_json& fields) const {
  Selectable::Report(fields);
  fields["value"] = value();
  fields["options"] = options;
}

}  // namespace engine
