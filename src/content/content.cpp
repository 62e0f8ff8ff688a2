#include "content/content.h"

#include "content/procedural/brand_logos.h"
#include "content/procedural/reason_icons.h"
#include "content/scenes/scenes.h"
#include "content/templates/fader_templates.h"

namespace hunt::content {

void RegisterContent() {
  RegisterBrandLogos();
  RegisterReasonIcons();
  RegisterFaderTemplates();
  RegisterScenes();
}

}  // namespace hunt::content
