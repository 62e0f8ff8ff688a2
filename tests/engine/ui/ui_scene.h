#pragma once

#include <cmath>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::test {

// A fresh world on a virtual clock, with builders for widget trees.
class UiScene : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    World::Get().SetClock(&clock_);
  }
  void TearDown() override {
    World::Get().Reset();
    World::Get().SetClock(nullptr);
  }

  // A root object with a Canvas (and, as in the editor, a RectTransform).
  static Canvas* MakeCanvas(std::string name, int sorting_order = 0) {
    auto* object = GameObject::Create(std::move(name));
    object->AddComponent<RectTransform>();
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder = sorting_order;
    return canvas;
  }

  // A child rect anchored at the parent's centre.
  static RectTransform* MakeRect(std::string name, Component& parent, Vector2 position = {0, 0},
                                 Vector2 size = {100, 100}) {
    auto* object = GameObject::Create(std::move(name), &parent.transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
  }

  // A child rect that fills its parent.
  static RectTransform* MakeStretched(std::string name, Component& parent) {
    auto* rect = MakeRect(std::move(name), parent);
    rect->StretchFull();
    return rect;
  }

  void StepFrame(double seconds = 1.0 / 60) {
    clock_.Advance(seconds);
    World::Get().Step();
  }

  VirtualClock clock_;
};

// Rects compared to a tolerance that hides float noise, printed readably on failure.
inline ::testing::AssertionResult RectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  auto near = [&](float a, float b) { return std::abs(a - b) <= tolerance; };
  if (near(actual.x, expected.x) && near(actual.y, expected.y) && near(actual.width, expected.width) &&
      near(actual.height, expected.height)) {
    return ::testing::AssertionSuccess();
  }
  auto print = [](const Rect& r) {
    return ::testing::Message() << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
  };
  return ::testing::AssertionFailure() << "rect " << print(actual) << ", expected " << print(expected);
}

}  // namespace engine::test
