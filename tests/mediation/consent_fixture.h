#pragma once

#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/web/web_request.h"
#include "flow/trace_capture.h"
#include "foundation/shared_utils.h"
#include "mediation/bk_privacy_consent.h"
#include "mediation/brokett.h"
#include "support/game_fixture.h"

namespace hunt::test {

// A headless run with the game's templates, the mediation library's log on, and a mediation
// controller object to hang the consent and analytics components on.
class MediationObjectTest : public test_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartRun();
    engine::Application::SetHeadless(true);
    engine::WebRequest::SetNetworkWait(1.0 / 60);
  }
  void TearDown() override {
    engine::WebRequest::SetNetworkWait(0);
    engine::Application::SetHeadless(false);
    GameFixture::TearDown();
  }

  // A fresh run on the same data folder, as a restart would be.
  void StartRun() {
    ResetRun();
    content::RegisterContent();
    SharedUtils::EnableLogs = true;
    controller = engine::GameObject::Create("Brokett");
    brokett = controller->AddComponent<Brokett>();
  }

  BK_PrivacyConsent* StartPrivacy() {
    auto* privacy = controller->AddComponent<BK_PrivacyConsent>();
    privacy->InitializePrivacy();
    return privacy;
  }

  engine::GameObject* controller = nullptr;
  Brokett* brokett = nullptr;
  test_support::TraceCapture trace;
};

}  // namespace hunt::test
