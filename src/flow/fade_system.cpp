#include "flow/fade_system.h"

#include "engine/animation/animator.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/instance_registry.h"
#include "engine/core/report_fields.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "foundation/persistent_instance.h"
#include "foundation/shared_utils.h"

namespace hunt {
namespace {

engine::RunLongRef<FadeSystem>& InstanceSlot() {
  static engine::RunLongRef<FadeSystem> instance("FadeSystem");
  return instance;
}

}  // namespace

FadeSystem* FadeSystem::Instance() { return InstanceSlot().Get(); }

void FadeSystem::Awake() {
  if (!ClaimPersistentInstance(InstanceSlot(), this)) return;
  const char* cover = nullptr;
  switch (SharedUtils::GameOrientation) {
    case Orientation::Landscape:
      cover = "Varnel/FadeSystem/Fader (Landscape)";
      break;
    case Orientation::Portrait:
      cover = "Varnel/FadeSystem/Fader (Portrait)";
      break;
  }
  if (cover) engine::Resources::Instantiate(cover, &transform());
  fadeAnim = GetComponentInChildren<engine::Animator>(true);
}

void FadeSystem::LoadScene(std::optional<std::string> sceneName) {
  if (!fadeAnim) {
    // No cover, no fade and no scene change: the content is missing its cover template.
    engine::Debug::LogError("FadeSystem: no cover animator; the scene cannot change.");
    return;
  }
  fadeAnim->SetTrigger("FadeOut");
  if (sceneName) SceneName = std::move(sceneName);
  OnSceneLoaded.Add(this, &FadeSystem::OnLoadSceneCompleted);
}

void FadeSystem::OnLoadSceneCompleted() {
  if (SceneName) engine::SceneManager::LoadScene(*SceneName);
  OnSceneLoaded.Remove(this, &FadeSystem::OnLoadSceneCompleted);
  SceneName.reset();
  if (!fadeAnim) return;
  // This fade-out served every request made during it; a trigger a later one left set would
  // start a fade-out that nobody completes, and the cover would stay shut.
  fadeAnim->ResetTrigger("FadeOut");
  fadeAnim->SetTrigger("FadeIn");
}

void FadeSystem::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{
      engine::Field{"SceneName", &FadeSystem::SceneName},
      engine::Field{"fadeAnim", &FadeSystem::fadeAnim},
      engine::Computed{"listeners", [](const FadeSystem& self) { return self.OnSceneLoaded.Count(); }},
  };
  engine::ReportFields(fields, *this, kReported);
}

void FadeEvents::OnFadeCompleted() {
  auto* fader = FadeSystem::Instance();
  if (fader && fader->OnSceneLoaded.HasListeners()) fader->OnSceneLoaded.Invoke();
}

}  // namespace hunt
