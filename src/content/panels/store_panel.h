#pragma once

namespace hunt::content {

// The run-long coin store: a root canvas "StoreManager" holding QNT_StoreManager, and its
// "StorePanel" with the balance "Coins", the button "CloseStore" and, under "Items", one holder per
// item named after its identifier, holding the item's button "QueuePurchaseVirtualItem" (children
// "Name", "Price", "Icon"). The items come from "Content/Store/Items". Built once, by the splash
// screen, before the splash initialises the store.
void BuildStorePanel();

}  // namespace hunt::content
