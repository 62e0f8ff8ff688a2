/*
 * Checks the generated interface pictures pixel by pixel, mostly through their alpha, and then how
 * the factory puts an icon on a button. The sprite tests look at borders, corners and middles; the
 * icon test compares whole alpha masks to find duplicates. The button test builds a real canvas in
 * the shared engine world, so its fixture resets that world before and after.
 */
#include "content/procedural/ui_sprites.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/procedural/ui_icons.h"
#include "content/ui_factory.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace hunt::content {
namespace {

uint8_t AlphaAt(const engine::Texture2D& texture, int x, int y) {
  // Widening y first keeps the whole index in size_t; the 3 picks alpha out of four bytes.
  return texture.rgba[(static_cast<size_t>(y) * texture.width + x) * 4 + 3];
}

TEST(UiSprites, SlicedShapesAreRoundWithAMiddleLeftToStretch) {
  for (UiSprite sprite : {UiSprite::Panel, UiSprite::Button, UiSprite::Pill, UiSprite::Frame}) {
    const engine::Texture2D& texture = *SpriteOf(sprite);
    SCOPED_TRACE(texture.name);
    ASSERT_EQ(texture.rgba.size(), static_cast<size_t>(texture.width) * texture.height * 4);
    const engine::SpriteBorder& border = texture.border;
    EXPECT_TRUE(border.any());
    // The borders must leave at least one pixel between them, or there would be no middle to
    // stretch.
    EXPECT_LT(border.left + border.right, texture.width);
    EXPECT_LT(border.bottom + border.top, texture.height);
    EXPECT_EQ(AlphaAt(texture, 0, 0), 0);  // rounded corners
    EXPECT_EQ(AlphaAt(texture, texture.width - 1, texture.height - 1), 0);
    // Filled shapes are solid in the middle, the frame hollow.
    EXPECT_EQ(AlphaAt(texture, texture.width / 2, texture.height / 2), sprite == UiSprite::Frame ? 0 : 255);
    // Compares addresses, so a second request must return the same texture and not an equal copy.
    EXPECT_EQ(SpriteOf(sprite).get(), &texture);  // made once
  }
}

TEST(UiSprites, TheBackdropIsOpaqueEverywhere) {
  const engine::Texture2D& backdrop = *SpriteOf(UiSprite::Backdrop);
  ASSERT_EQ(backdrop.rgba.size(), static_cast<size_t>(backdrop.width) * backdrop.height * 4);
  for (size_t p = 3; p < backdrop.rgba.size(); p += 4) ASSERT_EQ(backdrop.rgba[p], 255) << p / 4;
  EXPECT_FALSE(backdrop.border.any());  // stretched whole
}

TEST(UiIcons, EveryIconIsADistinctShapeClearOfItsCorners) {
  std::set<std::string> masks;
  // Home is taken as the last icon. One added after it in the enum would not be tested until this
  // bound moves.
  for (int i = 0; i <= static_cast<int>(UiIcon::Home); ++i) {
    const engine::Texture2D& icon = *IconOf(static_cast<UiIcon>(i));
    SCOPED_TRACE(icon.name);
    std::string mask;
    int opaque = 0;
    for (size_t p = 3; p < icon.rgba.size(); p += 4) {
      // Just the alpha goes into the mask, so two icons that differ in colour alone count as the
      // same shape.
      mask.push_back(static_cast<char>(icon.rgba[p]));
      opaque += icon.rgba[p] == 255;
    }
    // At least a twentieth must be fully opaque: for a 64 by 64 icon, more than 204 pixels.
    EXPECT_GT(opaque, icon.width * icon.height / 20);
    EXPECT_EQ(AlphaAt(icon, 0, 0), 0);
    EXPECT_EQ(AlphaAt(icon, icon.width - 1, 0), 0);
    masks.insert(mask);
  }
  // The set drops repeats, so two equal masks make it smaller than the number of icons.
  EXPECT_EQ(masks.size(), static_cast<size_t>(UiIcon::Home) + 1);
}

class UiFactoryLooks : public ::testing::Test {
 protected:
  void SetUp() override { engine::World::Get().Reset(); }
  void TearDown() override { engine::World::Get().Reset(); }
};

// An icon is dressing: the label stays the button's text and a tap on the icon reaches the button.
TEST_F(UiFactoryLooks, ButtonIconsKeepTheLabelAndLetTheTapThrough) {
  auto* canvas = MakeCanvas("Menu");
  int clicks = 0;
  struct Case {
    const char* name;
    engine::Vector2 size;
    bool label_shown;
  };
  const Case cases[] = {
      {"PauseGame", {120, 120}, false}, {"OpenGameStore", {300, 110}, true}, {"ShareGame", {120, 110}, true}};
  float x = 0.2f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* button = MakeButton(c.name, &canvas->transform(), "Label", {x, 0.5f}, c.size, [&] { ++clicks; });
    x += 0.3f;
    auto* label = button->gameObject().GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Label");
    // A hidden label is made transparent, not removed, so its text can still be read.
    EXPECT_EQ(label->color.a > 0, c.label_shown);
    auto* icon = button->transform().Find("ButtonIcon");
    ASSERT_NE(icon, nullptr);
    engine::Rect at = engine::ScreenRectOf(icon->gameObject());
    // The three buttons share one counter, so it is read again just before each tap.
    int before = clicks;
    // Taps the middle of the icon's own rectangle, where an icon that caught the pointer would
    // keep the tap from the button.
    EXPECT_EQ(engine::ClickAt({at.x + at.width / 2, at.y + at.height / 2}), engine::ClickResult::Ok);
    EXPECT_EQ(clicks, before + 1);
    EXPECT_EQ(engine::Click(&button->gameObject()), engine::ClickResult::Ok);
  }
}

}  // namespace
}  // namespace hunt::content
