/*
 * Draws a round logo for each brand and registers it as a texture factory under the brand's path.
 * Each mark is a function from a point to a signed distance in pixels, negative inside the shape,
 * with the origin at the logo's centre and y pointing up. MakeLogo calls it for each pixel and
 * turns the distance into white over the brand's colour. Nothing is drawn at registration; the
 * pixels are made when a factory is run.
 */
#include "content/procedural/brand_logos.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/procedural/shape_raster.h"
#include "engine/core/resources.h"
#include "engine/core/texture.h"
#include "foundation/enums.h"

namespace hunt::content {
namespace {

using engine::Vector2;

constexpr int kBrandLogoSize = 256;

// Each brand's mark, inside a radius of about 70 pixels from the centre.
float PineMark(float x, float y) {
  // Two overlapping triangles, the upper one starting at y = 8, below the lower one's tip at 40,
  // so no gap shows between them. The trunk is centred at y = -44.
  constexpr Vector2 kTiers[][3] = {{{-62, -22}, {62, -22}, {0, 40}}, {{-48, 8}, {48, 8}, {0, 66}}};
  float tree = Union(PolygonDistance(x, y, kTiers[0], 3), PolygonDistance(x, y, kTiers[1], 3));
  return Union(tree, RoundedBoxDistance(x, y + 44, 10, 22, 2));
}

float QuillMark(float x, float y) {
  // A flame: a disc drawn up into a point, and a quill's stroke through it.
  float lifted = y < 0 ? CircleDistance(x, y, 44) : CircleDistance(x * (1 + y / 70), y * 0.62f, 44);
  // The hole is cut before the stroke is added, so the stroke runs across it unbroken. Both halves
  // of the flame agree at y = 0, and squeezing y by 0.62 puts the tip at 44 / 0.62, about 71.
  float flame = Cut(lifted, CircleDistance(x + 8, y + 14, 16));
  return Union(flame, SegmentDistance(x, y, {-50, -62}, {46, 58}, 4));
}

float LoomMark(float x, float y) {
  // Taking the absolute distance minus 6 turns an outline into a band 12 pixels wide, 6 to either
  // side of it.
  float frame = std::abs(RoundedBoxDistance(x, y, 60, 60, 10)) - 6;
  // Starts farther away than any point of the logo can be, so the first thread replaces it.
  float threads = 1e3f;
  for (float at : {-30.0f, 0.0f, 30.0f}) {
    threads = Union(threads, SegmentDistance(x, y, {at, -54}, {at, 54}, 5));
    threads = Union(threads, SegmentDistance(x, y, {-54, at}, {54, at}, 3));
  }
  return Union(frame, threads);
}

float HarbourMark(float x, float y) {
  float ring = std::abs(CircleDistance(x, y - 46, 12)) - 5;
  float shank = SegmentDistance(x, y, {0, 34}, {0, -50}, 6);
  float stock = SegmentDistance(x, y, {-28, 20}, {28, 20}, 5);
  // The band's circle is centred at y = -6, so its lowest line is at -60, where it meets the
  // shank's rounded end. The part above y = -20 is pushed far away, which leaves the lower curve.
  float arc = std::abs(CircleDistance(x, y + 6, 54)) - 6;
  if (y > -20) arc = 1e3f;
  return Union(Union(ring, shank), Union(stock, arc));
}

// The mark in white on a disc of the brand's colour, with a soft rim; transparent around.
std::shared_ptr<engine::Texture2D> MakeLogo(Brands brand, uint8_t r, uint8_t g, uint8_t b,
                                            float (*mark)(float, float)) {
  auto texture = std::make_shared<engine::Texture2D>();
  texture->name = "Varnel/BrandLogo/" + std::string(EnumName(brand));
  texture->width = texture->height = kBrandLogoSize;
  texture->rgba.resize(static_cast<size_t>(kBrandLogoSize) * kBrandLogoSize * 4);
  constexpr float kCentre = kBrandLogoSize / 2.0f;
  for (int row = 0; row < kBrandLogoSize; ++row) {
    for (int column = 0; column < kBrandLogoSize; ++column) {
      float x = column + 0.5f - kCentre, y = kCentre - row - 0.5f;
      float badge = CircleDistance(x, y, 118);
      float rim = std::abs(CircleDistance(x, y, 106)) - 3;
      // The larger coverage wins where the mark and the rim meet, so white never adds up beyond 1.
      float white = std::max(Coverage(mark(x, y)), Coverage(rim));
      float shade = 1 - 0.25f * std::clamp((x + y) / 236 + 0.5f, 0.0f, 1.0f);  // lit from the upper left
      uint8_t* px = &texture->rgba[(static_cast<size_t>(row) * kBrandLogoSize + column) * 4];
      // Blends the shaded brand colour towards white. A base of 46 with shade 0.875 and white 0.5
      // gives 20.1 + 127.5, stored as 148; at white 1 the base and the shade drop out.
      auto mix = [&](uint8_t base) {
        float value = (base / 255.0f) * shade * (1 - white) + white;
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
      };
      px[0] = mix(r);
      px[1] = mix(g);
      px[2] = mix(b);
      // Opacity comes from the disc alone, so a mark reaching past radius 118 would be cut off
      // there.
      px[3] = static_cast<uint8_t>(std::lround(Coverage(badge) * 255));
    }
  }
  return texture;
}

}  // namespace

void RegisterBrandLogos() {
  struct Brand {
    Brands brand;
    uint8_t r, g, b;
    float (*mark)(float, float);
  };
  constexpr Brand kBrands[] = {{Brands::HollowpineGames, 46, 125, 50, PineMark},
                               {Brands::EmberquillStudio, 230, 81, 0, QuillMark},
                               {Brands::Greyloom, 120, 120, 130, LoomMark},
                               {Brands::DuskharborGames, 40, 53, 147, HarbourMark}};
  for (const Brand& brand : kBrands) {
    std::string path = "Varnel/BrandLogo/" + std::string(EnumName(brand.brand));
    // The factory holds its own copy of the entry, because kBrands is a local array that ends with
    // this function. The path must stay equal to the name MakeLogo gives the texture.
    engine::Resources::RegisterTexture(
        path, [brand] { return MakeLogo(brand.brand, brand.r, brand.g, brand.b, brand.mark); });
  }
}

}  // namespace hunt::content
