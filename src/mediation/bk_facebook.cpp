#include "mediation/bk_facebook.h"

#include "engine/core/debug.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "packages/social_sdk/social_sdk.h"

namespace hunt {

using packages::social::SocialSdk;

void BK_Facebook::Awake() {
  if (SocialSdk::IsInitialized()) {
    SocialSdk::ActivateApp();
    return;
  }
  // The SDK keeps the callbacks for the run; they do nothing once this component is gone.
  engine::Ref<BK_Facebook> self(this);
  SocialSdk::Init(
      [self] {
        if (self) self->InitCallback();
      },
      [self](bool isGameShown) {
        if (self) self->OnHideUnity(isGameShown);
      });
}

void BK_Facebook::InitCallback() {
  if (SocialSdk::IsInitialized()) {
    SocialSdk::ActivateApp();
  } else {
    engine::Debug::Log("Failed to Initialize the Facebook SDK");
  }
}

void BK_Facebook::OnHideUnity(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : kCoveredTimeScale); }

}  // namespace hunt
