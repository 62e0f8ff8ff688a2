/*
 * Turns the content asset's item list into store items and draws a coin icon for each one that is
 * accepted. An entry passes its checks in turn (name and identifier, repeated identifier, price),
 * and the first one it fails logs an error and skips that entry while the rest go on. The icon is
 * drawn last, so a rejected entry costs no texture. The result keeps the asset's order.
 */
#include "content/panels/store_items.h"

#include <algorithm>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "content/procedural/shape_raster.h"
#include "content/scenes/game_play/content_reader.h"
#include "engine/core/debug.h"
#include "engine/core/math.h"

namespace hunt::content {
namespace {

constexpr int kIconSize = 64;

// A coin in `colour` on transparent, named after the item: a darker rim and a lit upper left.
std::shared_ptr<engine::Texture2D> MakeItemIcon(const std::string& identifier, engine::Vector3 colour) {
  auto texture = std::make_shared<engine::Texture2D>();
  texture->name = fmt::format("StoreIcon/{}", identifier);
  texture->width = texture->height = kIconSize;
  texture->rgba.resize(kIconSize * kIconSize * 4);
  // Clamps before the cast, since light can push a colour above 1; adding 0.5 rounds to the
  // nearest byte. The rim of a red of 1 gives 0.72 * 255 + 0.5 = 184.1, stored as 184.
  auto channel = [](float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f); };
  constexpr float kCentre = kIconSize / 2.0f;
  constexpr float kRadius = kCentre - 1;
  for (int row = 0; row < kIconSize; ++row) {
    for (int column = 0; column < kIconSize; ++column) {
      uint8_t* px = &texture->rgba[(row * kIconSize + column) * 4];
      // Samples at the pixel's centre with y pointing up: row 0, column 0 is (-31.5, 31.5).
      float dx = column + 0.5f - kCentre, dy = kCentre - row - 0.5f;
      float edge = CircleDistance(dx, dy, kRadius);
      // The outer 5 pixels are the rim at a flat 0.72. Inside it, dy - dx grows towards the upper
      // left, so the light rises above 1 there and falls below 1 at the lower right.
      float light = edge > -5 ? 0.72f : 1.0f + 0.18f * (dy - dx) / kRadius;
      px[0] = channel(colour.x * light);
      px[1] = channel(colour.y * light);
      px[2] = channel(colour.z * light);
      px[3] = channel(Coverage(edge));
    }
  }
  return texture;
}

// Refuses an empty text, a '/' and ASCII control characters. The cast matters where char is
// signed: without it the bytes of non-ASCII UTF-8 letters would be negative and count as control
// characters.
bool UsableIdentifier(const std::string& identifier) {
  return !identifier.empty() && std::none_of(identifier.begin(), identifier.end(), [](char c) {
    return c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

}  // namespace

std::vector<QNT_StoreManager::VirtualItem> ReadStoreItems(const nlohmann::ordered_json& asset,
                                                          std::string_view context) {
  std::vector<QNT_StoreManager::VirtualItem> items;
  ContentReader(asset, std::string(context)).ForEach("Items", [&](const ContentReader& entry, int) {
    QNT_StoreManager::VirtualItem item;
    entry.Read("Name", item.Name);
    entry.Read("Identifier", item.Identifier);
    if (item.Name.empty() || !UsableIdentifier(item.Identifier)) {
      engine::Debug::LogError(
          fmt::format("{}: an item needs a \"Name\" and an \"Identifier\" without '/'; left out", entry.context()));
      return;
    }
    // Compares with the accepted items only, so the first good entry keeps the identifier and an
    // entry left out earlier does not reserve its own.
    bool repeated =
        std::any_of(items.begin(), items.end(), [&](const auto& other) { return other.Identifier == item.Identifier; });
    if (repeated) {
      engine::Debug::LogError(
          fmt::format("{}: identifier \"{}\" is already on sale; left out", entry.context(), item.Identifier));
      return;
    }
    entry.Read("Description", item.Description);
    entry.Read("Currency", item.Currency);
    if (entry.ReadQuietly("Price", item.Price) != MemberRead::Read || item.Price < 0) {
      // A price that is missing or below zero would give the item away or pay for taking it.
      engine::Debug::LogError(
          fmt::format("{}: \"Price\" must be a whole number of 0 or more; item left out", entry.context()));
      return;
    }
    engine::Vector3 colour{1, 0.8f, 0.2f};
    entry.ReadVector3("IconColor", colour);
    // Must come before the move below, which takes the identifier's text out of item.
    item.Icon = MakeItemIcon(item.Identifier, colour);
    items.push_back(std::move(item));
  });
  return items;
}

}  // namespace hunt::content
