/*
 * Plays three screens one after another while the next scene loads behind them. Two routines
 * started side by side share _titleLoad: PreloadTitle creates the load and holds back its
 * activation, and ShowScreens releases it once the last screen has gone. Only that last screen
 * waits for the load, so _titleLoad is sure to exist when it is released. The listener starts
 * silent, fades in with the show and out again at its end.
 */
#include "game/core/flow/SplashScreenManager.h"

#include "engine/animation/Animator.h"
#include "engine/app/App.h"
#include "engine/base/Strings.h"
#include "engine/content/Scenes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/world/Type.h"
#include "game/core/text/LanguageManager.h"
#include "game/menus/title/MainMenuController.h"
#include "game/player/input/QELInput.h"

namespace Qel {
namespace {

constexpr float FLIP_TIME = 0.5f;  // for a screen to come or go
constexpr const char* AnimatorParamShow = "show";

}  // namespace

void SplashScreenManager::Describe(Type<SplashScreenManager>& type) {
  type.Field("gamepadScreen", &SplashScreenManager::gamepadScreen, Required)
      .Field("morvanthScreen", &SplashScreenManager::morvanthScreen, Required)
      .Field("legalNoticeScreen", &SplashScreenManager::legalNoticeScreen, Required)
      .Field("border", &SplashScreenManager::border, Required)
      .Field("versionText", &SplashScreenManager::versionText, Required)
      .Field("morvanthJingleSoundEvent", &SplashScreenManager::morvanthJingleSoundEvent);
}

void SplashScreenManager::OnCreate() {
  Audio::SetListenerVolume(0);
  App::SetTargetFrameRate(60);
  Scenes::Load("shared", LoadMode::Additive);
}

void SplashScreenManager::OnStart() {
  for (const Animator* screen : {gamepadScreen, morvanthScreen, legalNoticeScreen})
    screen->GetObject().SetActive(false);
  StartRoutine(ShowScreens());
  StartRoutine(PreloadTitle());
  MainMenuController::transitionFromSplashScreen = true;
  versionText->SetText(
      ReplaceAll(LanguageManager::GetText("ui_version"), "{code}", App::Version()));
  FadeMusic(1, 3);
}

Routine SplashScreenManager::ShowScreens() {
  co_await NextFrame();
  co_await Open(gamepadScreen);
  co_await StartSkippableScreen(2, false);
  gamepadScreen->SetBool(AnimatorParamShow, false);
  // The outgoing screen gets as long to leave as Open gives the next one to arrive, so the two do
  // not overlap.
  co_await Seconds(FLIP_TIME);

  co_await Open(morvanthScreen);
  Audio::Post(morvanthJingleSoundEvent, GetObject());
  co_await StartSkippableScreen(2.5f, false);
  morvanthScreen->SetBool(AnimatorParamShow, false);
  co_await Seconds(FLIP_TIME);

  co_await Open(legalNoticeScreen);
  co_await StartSkippableScreen(2.5f, true);
  legalNoticeScreen->SetBool(AnimatorParamShow, false);

  Tweens::Fade(*versionText, 0, FLIP_TIME);
  FadeMusic(0, FLIP_TIME);
  Tweens::MoveAxis(*border, 1, static_cast<float>(-Window::Size().y), 1).SetEase(Ease::InCubic);
  // Longer than the fades and the slide started above, so they are over before the scene may
  // change.
  co_await Seconds(1.5f);
  _titleLoad->allowActivation = true;
}

Routine SplashScreenManager::Open(Ref<Animator> screen) {
  // Scaled to nothing before it is activated, so it cannot flash up at full size.
  screen->GetObject().SetLocalScale(VEC_ZERO);
  screen->GetObject().SetActive(true);
  screen->SetBool(AnimatorParamShow, true);
  co_await Seconds(FLIP_TIME);
}

Routine SplashScreenManager::StartSkippableScreen(float duration, bool waitForSceneLoaded) {
  // Taken before the wait for the load, so loading counts towards the duration. With 2.5 seconds
  // asked for, a load ready after 1 leaves 1.5 to go, and one ready after 4 leaves nothing. A
  // button pressed during the load wait does not cut that wait short.
  const float endTime = Time::Now() + duration;
  if (waitForSceneLoaded) co_await Until([this] { return IsTitleReady(); });
  co_await Until([&] { return Time::Now() > endTime || QELInput::AnyButton(); });
}

Routine SplashScreenManager::PreloadTitle() {
  co_await Seconds(0.5f);
  _titleLoad = Scenes::LoadAsync("save_select");
  _titleLoad->allowActivation = false;
}

bool SplashScreenManager::IsTitleReady() const {
  // The pointer is null until PreloadTitle has passed its opening delay.
  return _titleLoad && _titleLoad->progress >= SceneOperation::READY;
}

void SplashScreenManager::FadeMusic(float target, float duration) {
  // If each screen is skipped at once, the fade-out comes after about 2.5 seconds, while the
  // 3-second fade-in still runs. Two live tweens would fight over the volume.
  _audioTween.Kill();
  _audioTween =
      Tweens::To(*this, Audio::ListenerVolume, Audio::SetListenerVolume, target, duration);
}

}  // namespace Qel
