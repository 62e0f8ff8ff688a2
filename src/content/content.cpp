/*
 * Runs the eight registration functions for the game's content one after another in a fixed order,
 * from the brand logos to the scenes, so that a caller needs just one call.
 */
#include "content/content.h"

#include "content/procedural/brand_logos.h"
#include "content/procedural/reason_icons.h"
#include "content/procedural/sound_clips.h"
#include "content/scenes/scenes.h"
#include "content/templates/consent_dialogue.h"
#include "content/templates/fader_templates.h"
#include "content/templates/house_ads.h"
#include "content/templates/sound_controller_template.h"

namespace hunt::content {

void RegisterContent() {
  RegisterBrandLogos();
  RegisterReasonIcons();
  RegisterSoundClips();
  RegisterFaderTemplates();
  RegisterConsentDialogueTemplates();
  RegisterHouseAds();
  RegisterSoundControllerTemplate();
  RegisterScenes();
}

}  // namespace hunt::content
