// huntgame-icon OUTPUT.png [SIZE]: writes the desktop icon, the brand logo the splash shows on a
// rounded backdrop, as a square RGBA PNG of SIZE pixels (256 by default, 16..1024).

#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/procedural/brand_logos.h"
#include "engine/core/resources.h"
#include "engine/core/texture.h"

namespace {

constexpr int kDefaultSize = 256;
constexpr const char* kLogo = "Varnel/BrandLogo/HollowpineGames";

// Coverage of a rounded square filling the icon, with a soft one-pixel edge.
float BackdropCoverage(int x, int y, int size) {
  float radius = size * 0.2f;
  float half = size / 2.0f;
  float dx = std::max(std::fabs(x + 0.5f - half) - (half - radius), 0.0f);
  float dy = std::max(std::fabs(y + 0.5f - half) - (half - radius), 0.0f);
  return std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
}

// The logo (straight alpha) over a pale backdrop, inset by a tenth of the icon on each side.
std::vector<unsigned char> DrawIcon(const engine::Texture2D& logo, int size) {
  int inset = size / 10;
  int inner = size - 2 * inset;
  std::vector<unsigned char> scaled(static_cast<size_t>(inner) * inner * 4);
  stbir_resize_uint8(logo.rgba.data(), logo.width, logo.height, 0, scaled.data(), inner, inner, 0, 4);

  constexpr float kBackdrop[3] = {236, 232, 214};
  std::vector<unsigned char> icon(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float colour[3] = {kBackdrop[0], kBackdrop[1], kBackdrop[2]};
      int lx = x - inset, ly = y - inset;
      if (lx >= 0 && ly >= 0 && lx < inner && ly < inner) {
        const unsigned char* px = &scaled[(static_cast<size_t>(ly) * inner + lx) * 4];
        float a = px[3] / 255.0f;
        for (int c = 0; c < 3; ++c) colour[c] = colour[c] * (1 - a) + px[c] * a;
      }
      unsigned char* out = &icon[(static_cast<size_t>(y) * size + x) * 4];
      for (int c = 0; c < 3; ++c) out[c] = static_cast<unsigned char>(std::lround(colour[c]));
      out[3] = static_cast<unsigned char>(std::lround(BackdropCoverage(x, y, size) * 255));
    }
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: huntgame-icon OUTPUT.png [SIZE]\n");
    return 2;
  }
  int size = kDefaultSize;
  if (argc == 3) {
    char* end = nullptr;
    long read = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || read < 16 || read > 1024) {
      std::fprintf(stderr, "huntgame-icon: SIZE must be a whole number of pixels from 16 to 1024\n");
      return 2;
    }
    size = static_cast<int>(read);
  }
  hunt::content::RegisterBrandLogos();
  auto logo = engine::Resources::LoadTexture(kLogo);
  if (!logo || logo->width <= 0 || logo->rgba.size() != static_cast<size_t>(logo->width) * logo->height * 4) {
    std::fprintf(stderr, "huntgame-icon: the brand logo %s is missing\n", kLogo);
    return 1;
  }
  auto icon = DrawIcon(*logo, size);
  if (!stbi_write_png(argv[1], size, size, 4, icon.data(), size * 4)) {
    std::fprintf(stderr, "huntgame-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
