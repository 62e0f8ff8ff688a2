#include "mediation/bk_facebook.h"

namespace hunt {

// Placeholder until the social SDK lands.
void BK_Facebook::Awake() {}

}  // namespace hunt
