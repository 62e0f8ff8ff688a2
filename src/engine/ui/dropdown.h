#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/selectable.h"

namespace engine {

// A choice among text options (quality levels, languages). Its caption and arrow are drawn over
// the graphic on its object; `captionColor` and `captionFontSize` style them.
class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  // Called with the new index whenever SetValue changes the selection.
  Event<int> onValueChanged;
  Color captionColor = Color::white();
  int captionFontSize = 30;
  Color listColor{0.12f, 0.14f, 0.12f, 1};
  Color itemHighlightColor{0.3f, 0.5f, 0.3f, 1};

  // The selected index, always valid for the current options (0 when there are none).
  int value() const;
  // Clamped to the options; notifies when the selection changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);

  void AddOptions(const std::vector<std::string>& more);
  // Removes every option and selects index 0, without notifying.
  void ClearOptions();
  // The selected option's text, or empty without options.
  std::string captionText() const;

  // The open list of options, one at a time in the whole game: shown below the dropdown over
  // everything else; the pointer's next tap picks the option under it (or none, outside the list)
  // and closes it. Hidden also when the dropdown stops being drawn.
  void Show();
  void Hide();
  bool IsExpanded() const;

  // The list's look, in canvas units of the dropdown's canvas.
  float itemHeight = 64;
  int itemFontSize = 30;

  // interactable, value, options.
  void Report(nlohmann::ordered_json& fields) const override;

 private:
  int Clamp(int index) const;
  void Set(int index, bool notify);

  int value_ = 0;
};

// The dropdown whose list is open, or null.
Dropdown* ExpandedDropdown();

// Where an open list lies, in its dropdown's root canvas space: the list and each option's row.
struct DropdownListLayout {
  Rect list;
  std::vector<Rect> items;
};
DropdownListLayout LayoutDropdownList(const Dropdown& dropdown);

}  // namespace engine
