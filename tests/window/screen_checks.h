#pragma once

// Checks on a screenshot against the layout the run's snapshot reports: a widget's box where its
// anchors put it, a label drawn inside it, a disabled look.

#include <string>

#include "window/window_run.h"

namespace window_test {

// The path of the first active object named `name` in the snapshot (depth first), or `name`
// itself when it holds a '/'; empty when there is none.
std::string PathOf(const Json& snapshot, const std::string& name);

// The fraction of the rect's pixels that differ between two screenshots of the same size.
double ChangedFraction(const Png& before, const Png& after, const PixelRect& rect);

class Screen {
 public:
  Screen(const std::string& png_path, const Json& snapshot, int width, int height);
  bool loaded() const { return png_.width() > 0; }
  const Png& png() const { return png_; }

  // The widget's rect by the layout rule (a test failure, and an empty rect, when it is missing).
  PixelRect RectOf(const std::string& name) const;
  // The widget's box is drawn where its anchors put it: just inside the middle of each edge it
  // differs from what lies just outside.
  void ExpectBoxAt(const std::string& name) const;
  // Its label (the Text below it, else what it draws itself) puts pixels unlike its fill inside it.
  void ExpectLabel(const std::string& name) const;
  // Something other than the screen's background is drawn inside its rect.
  void ExpectDrawn(const std::string& name) const;
  // Two widgets of the same image colour, one not interactable: the disabled one looks different
  // (judged just inside the middle of their left edges).
  void ExpectDisabledLook(const std::string& disabled, const std::string& enabled) const;

 private:
  Rgb FillOf(const PixelRect& rect) const;
  const Json* Object(const std::string& path) const;

  Png png_;
  const Json& snapshot_;
  int width_;
  int height_;
};

}  // namespace window_test
