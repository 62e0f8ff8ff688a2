#include "services/store/qnt_store_manager.h"

#include "foundation/persistent_instance.h"

namespace hunt {

void QNT_StoreManager::Awake() { ClaimPersistentInstance(instance_, this); }

// The item list and the panel arrive with the store screen.
void QNT_StoreManager::Initialize() {}
void QNT_StoreManager::OpenStore(bool) {}

}  // namespace hunt
