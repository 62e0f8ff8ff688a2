#pragma once

namespace hunt::content {

// The fader's covers, "Varnel/FadeSystem/Fader (Landscape)" and "(Portrait)": a full-screen cover
// whose animator fades out on "FadeOut" (calling FadeEvents at the end) and back in on "FadeIn".
void RegisterFaderTemplates();

}  // namespace hunt::content
