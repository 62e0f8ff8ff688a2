#pragma once

namespace hunt::content {

// The privacy consent dialogues, "Varnel/Brokett/Privacy/Prefabs/Consent-Dialogue (Landscape)" and
// "(Portrait)": a full-screen canvas over everything with a title, the request, links to the
// brand's privacy policy and terms of service, and Accept and Close buttons, all wired to the
// dialogue's ConsentDialogue component.
void RegisterConsentDialogueTemplates();

}  // namespace hunt::content
