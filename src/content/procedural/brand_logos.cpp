#include "content/procedural/brand_logos.h"

#include <memory>
#include <string>

#include "engine/core/resources.h"
#include "engine/core/texture.h"
#include "foundation/enums.h"

namespace hunt::content {
namespace {

// A simple emblem: a ring in the brand's colour on a transparent square.
std::shared_ptr<engine::Texture2D> MakeLogo(uint8_t r, uint8_t g, uint8_t b) {
  auto texture = std::make_shared<engine::Texture2D>();
  texture->width = texture->height = 128;
  texture->rgba.resize(128 * 128 * 4);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      float dx = x - 63.5f, dy = y - 63.5f;
      float d2 = dx * dx + dy * dy;
      bool ring = d2 < 60 * 60 && d2 > 44 * 44;
      bool core = d2 < 24 * 24;
      uint8_t* px = &texture->rgba[(y * 128 + x) * 4];
      px[0] = r;
      px[1] = g;
      px[2] = b;
      px[3] = ring || core ? 255 : 0;
    }
  }
  return texture;
}

}  // namespace

void RegisterBrandLogos() {
  struct Tint {
    Brands brand;
    uint8_t r, g, b;
  };
  constexpr Tint kTints[] = {{Brands::HollowpineGames, 46, 125, 50},
                             {Brands::EmberquillStudio, 230, 81, 0},
                             {Brands::Greyloom, 120, 120, 130},
                             {Brands::DuskharborGames, 40, 53, 147}};
  for (const Tint& tint : kTints) {
    std::string path = "Varnel/BrandLogo/" + std::string(EnumName(tint.brand));
    engine::Resources::RegisterTexture(path, [tint] { return MakeLogo(tint.r, tint.g, tint.b); });
  }
}

}  // namespace hunt::content
