/*
 * Refreshes SharedUtils, then copies platform, log switch and brand from the project settings into
 * the mediation settings.
 */
#include "mediation/shared_identity.h"

#include "foundation/qnt_settings.h"
#include "mediation/bk_settings.h"

namespace hunt {

void OverrideSharedData() {
  QNTSettings::OverrideSharedUtils();
  BKSettings::SetPlatform(QNTSettings::GetPlatform());
  BKSettings::SetLogs(QNTSettings::Instance().EnableLogs);
  BKSettings::SetBrand(QNTSettings::GetProjectInfo().Brand);
}

}  // namespace hunt
