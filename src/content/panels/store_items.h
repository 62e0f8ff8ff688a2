#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/store/qnt_store_manager.h"

namespace hunt::content {

// The store's items from the content asset's "Items" array, in order, without their buttons (the
// panel builds those). Each element: "Name" and "Identifier" (non-empty texts; the identifier names
// the item's holder object, so it is unique and holds no '/'), "Description", "Currency" (a
// CurrencyTypes member name), "Price" (a whole number, 0 or more) and "IconColor" ([r, g, b], 0..1).
// A bad member is logged and keeps its default; an element without a usable name or identifier,
// with a repeated identifier or with a bad price is logged and left out.
std::vector<QNT_StoreManager::VirtualItem> ReadStoreItems(const nlohmann::ordered_json& asset,
                                                          std::string_view context);

}  // namespace hunt::content
