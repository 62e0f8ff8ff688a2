#pragma once

#include <memory>
#include <string>

#include "content/procedural/sound_clips.h"
#include "content/templates/sound_controller_template.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "services/save/save_data.h"
#include "services/sound/qnt_sfx_controller.h"
#include "support/game_fixture.h"

namespace hunt::sound_test {

// The sound controller as the game builds it (content's template: its sources, mixer, generated
// clips and authored volumes), awake, in a fresh run with a save record of full volumes.
class SFXFixture : public test_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    content::RegisterSoundClips();
    content::RegisterSoundControllerTemplate();
    SaveData::SetInstance(std::make_unique<SaveData>());
  }

  QNT_SFXController* Build() {
    engine::Resources::Instantiate(content::kSoundControllerTemplate);
    Frame();
    return QNT_SFXController::Instance();
  }
  // Only the component, as a test scene would add it: the sources are its own, no clips, no mixer.
  QNT_SFXController* MakeBare() {
    return engine::GameObject::Create("SFXController")->AddComponent<QNT_SFXController>();
  }

  static engine::AudioSource& Music() { return *QNT_SFXController::Instance()->BGAudioSource.Get(); }
  static engine::AudioSource& Effects() { return *QNT_SFXController::Instance()->SFXAudioSource.Get(); }
  static std::string ClipOn(const engine::AudioSource& source) { return source.clip() ? source.clip()->name() : ""; }
};

}  // namespace hunt::sound_test
