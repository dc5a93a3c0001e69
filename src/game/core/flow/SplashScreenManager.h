// The first scene: three short screens, behind which the run-long objects and the title are loaded.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/tween/Tween.h"
#include "engine/world/Component.h"

namespace Qel {

class Animator;
class Text;
struct SceneOperation;

class SplashScreenManager : public Component {
 public:
  static void Describe(Type<SplashScreenManager>& type);
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine ShowScreens();
  Routine Open(Ref<Animator> screen);
  /// Any button cuts it short.
  Routine StartSkippableScreen(float duration, bool waitForSceneLoaded);
  Routine PreloadTitle();
  bool IsTitleReady() const;
  void FadeMusic(float target, float duration);

  // Each shows its screen by the parameter "show".
  Ref<Animator> gamepadScreen;
  Ref<Animator> morvanthScreen;
  Ref<Animator> legalNoticeScreen;
  Ref<Object> border;
  Ref<Text> versionText;
  AudioEvent morvanthJingleSoundEvent;

  std::shared_ptr<SceneOperation> _titleLoad;
  Tween _audioTween;
};

}  // namespace Qel
