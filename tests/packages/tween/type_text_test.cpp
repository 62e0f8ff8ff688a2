/*
 * Types text into a label over time and checks what is visible along the way. The first test
 * compares the label at chosen moments, the second looks at it after each frame with text whose
 * accented letters take two bytes in UTF-8.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "packages/tween/tween_fixture.h"
#include "packages/tween/ui_tweens.h"

namespace tween::test {
namespace {

engine::Text* MakeLabel(const char* shown) {
  auto* label = engine::GameObject::Create("AchievementTask")->AddComponent<engine::Text>();
  label->text = shown;
  return label;
}

TEST_F(TweenTest, TypedTextShowsHalfItsCharactersAtHalfTime) {
  auto* label = MakeLabel("1000");
  TypeText(*label, " You completed 12", 2);

  // One frame of 120 is worth about 0.14 characters, which rounds to none, so the old text is
  // already gone.
  Frame();
  EXPECT_EQ(label->text, "");
  RunFor(1);
  EXPECT_EQ(label->text, " You comp");  // 8.5 of 17 characters, rounded
  RunFor(1);
  EXPECT_EQ(label->text, " You completed 12");
}

TEST_F(TweenTest, TypedTextNeverSplitsACharacter) {
  const std::string text = "Cañón ñu";  // 8 characters, 11 bytes
  auto* label = MakeLabel("");
  TypeText(*label, text, 1);

  size_t previous = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Frame();
    const std::string& shown = label->text;
    // What is shown must be a prefix of the full text and may never shrink.
    ASSERT_EQ(text.compare(0, shown.size(), shown), 0) << shown;
    ASSERT_GE(shown.size(), previous);
    // Once the whole text is shown there is no next byte to inspect.
    if (shown.size() < text.size()) {
      // The next byte starts a character: nothing was cut in half.
      ASSERT_NE(static_cast<unsigned char>(text[shown.size()]) & 0xC0, 0x80) << shown;
    }
    previous = shown.size();
  }
  EXPECT_EQ(label->text, text);
}

}  // namespace
}  // namespace tween::test
