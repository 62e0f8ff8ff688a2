#pragma once

namespace hunt::content {

// One generated logo texture per publisher brand, at "Varnel/BrandLogo/<brand>".
void RegisterBrandLogos();

}  // namespace hunt::content
