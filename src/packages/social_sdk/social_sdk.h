#pragma once

// The social SDK: initialised once with its project settings, reports app activation, and tells
// the game when it covers the screen (a login or share dialog) and when it gives it back. Each
// call is traced as `analytics` with "sdk": "social".

#include <functional>

namespace packages::social {

class SocialSdk {
 public:
  using InitDelegate = std::function<void()>;
  // `isGameShown` is false while the SDK covers the game, true once it is shown again.
  using HideUnityDelegate = std::function<void(bool isGameShown)>;

  static bool IsInitialized();
  // Initialises with SocialSettings: succeeds when its first app id is set (and no failure is
  // forced). `onInitComplete` runs either way, before Init returns; `onHideUnity` is kept for
  // CoverGame and UncoverGame. A call while initialised changes nothing and calls nothing.
  static void Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity);
  // Reports that the app came to the front; nothing before the SDK is initialised (logged).
  static void ActivateApp();

  // The SDK's own screens opening over the game and closing again.
  static void CoverGame();
  static void UncoverGame();

  // Failure mode for tests: the next Init fails whatever the settings hold.
  static void ForceInitFailure(bool fail);
  // Back to a run that has not initialised the SDK.
  static void ResetForRun();
};

}  // namespace packages::social
