#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/enums.h"

namespace engine {
class RawImage;
}

namespace hunt {

// The first screen: shows the brand logo, brings the save record and stored settings up, makes
// sure the save record tracks every hunter, and after WaitTime seconds of real time moves on.
class QNT_SplashScreen : public engine::Component {
 public:
  Scenes NextScene = Scenes::SplashScreen;
  float WaitTime = 3;
  engine::Ref<engine::RawImage> BrandLogo;

  // Runs inside the facade's start-up handshake.
  void InitializeController();

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;

 private:
  engine::Routine StartGame();
  void LoadNextScene();
};

}  // namespace hunt
