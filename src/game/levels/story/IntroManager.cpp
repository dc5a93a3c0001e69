/*
 * Plays the intro as a chain of scenes and typed lines. `OnFrame` turns input into either
 * finishing the line being typed or asking for the next one, and `ShowNextDialogue` moves the
 * scene data, the animator and the event forward together. After the last scene, or a skip, the
 * scroller loads the hub. `_animationRunning` and `_ignoreInput` decide what an input does, so the
 * routines must keep them right.
 */
#include "game/levels/story/IntroManager.h"

#include "engine/animation/Animator.h"
#include "engine/base/Lists.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/helpers/FastMath.h"
#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/player/input/QELInput.h"

namespace Qel {

void IntroScene::Describe(Type<IntroScene>& type) {
  type.Field("subtitles", &IntroScene::subtitles);
}

std::optional<std::string> IntroScene::NextSubtitle() {
  if (IsSceneFinished()) return std::nullopt;
  return LanguageManager::GetText(subtitles[_nextSubtitle++]);
}

void IntroSceneScroller::GoToNextScene() {
  // Counts from 1 while `IntroManager` counts from 0, so the first call sends 2 as the manager
  // reaches index 1.
  Require<Animator>().SetInteger(AnimatorParamScene, ++_currentScene);
}

void IntroSceneScroller::ExitIntroAnimation() {
  GoToNextScene();
  StartRoutine(LoadHub());
}

Routine IntroSceneScroller::LoadHub() {
  co_await Seconds(1);
  LevelLoader::LoadLevel("hub", 0, /*useTransition=*/false, /*saveCoins=*/false);
}

void IntroManager::Describe(Type<IntroManager>& type) {
  type.Field("scenes", &IntroManager::scenes, Required)
      .Field("textDisplay", &IntroManager::textDisplay, Required)
      .Field("scroller", &IntroManager::scroller, Required)
      .Field("charsPerSecond", &IntroManager::charsPerSecond)
      .Field("skipButton", &IntroManager::skipButton, Required)
      .Field("whiteFadeImage", &IntroManager::whiteFadeImage, Required)
      .Operation("SkipIntro", &IntroManager::SkipIntro);
}

void IntroManager::OnStart() {
  LanguageManager::Init();
  FastMath::Init();
  OnDisplayIntroScene.Raise(IntroSequence::InitialPeace);
  ShowNextDialogue();
  skipButton->SetActive(SaveManager::isPlayingOnSpeedrunSave);
}

void IntroManager::OnFrame() {
  if (_ignoreInput) return;
  if (SaveManager::isPlayingOnSpeedrunSave && QELInput::pause) return SkipIntro();
  if (QELInput::AnyInput()) _animationRunning ? SkipTextAnimation() : ShowNextDialogue();
}

void IntroManager::ShowNextDialogue() {
  constexpr float OPENING_PAUSE = 1.5f;
  if (scenes.at(_currentScene).IsSceneFinished()) {
    // Taking a scene's last line does not end it; the next request does, so that line stays up
    // until the player moves on.
    if (++_currentScene == Count(scenes)) {
      _ignoreInput = true;
      OnDisplayIntroScene.Raise(IntroSequence::End);
      scroller->ExitIntroAnimation();
      textDisplay->SetText("");
      return;
    }
    scroller->GoToNextScene();
    OnDisplayIntroScene.Raise(static_cast<IntroSequence>(_currentScene));
  }
  IntroScene& scene = scenes[_currentScene];
  if (const auto line = scene.NextSubtitle())
    StartRoutine(TextAnimation(*line, scene.IsFirstSubtitle() ? OPENING_PAUSE : 0));
}

Routine IntroManager::TextAnimation(std::string text, float startDelay) {
  if (startDelay > 0) {
    // Without this, an input during the pause would start a second line beside the waiting one.
    _ignoreInput = true;
    textDisplay->SetText("");
    co_await Seconds(startDelay);
    _ignoreInput = false;
  }
  _animationRunning = true;
  textDisplay->SetText(text);
  // The character count is read right after the text is set, so the layout is brought up to date
  // first.
  textDisplay->ForceLayout();
  const int length = Count(textDisplay->Characters());
  for (float shown = 0; shown < length;) {
    // Kept as a float so that short frames add up: at 30 characters a second, a 1/60 second frame
    // adds half a character, and rounding up shows the first at once.
    shown += Time::Delta() * charsPerSecond;
    textDisplay->maxVisibleCharacters = CeilToInt(shown);
    co_await EndOfFrame();
  }
  _animationRunning = false;
}

void IntroManager::SkipTextAnimation() {
  StopAllRoutines();
  textDisplay->maxVisibleCharacters = std::numeric_limits<int>::max();
  // The stopped routine can no longer clear this flag itself.
  _animationRunning = false;
  QELInput::SkipFrame();
}

void IntroManager::SkipIntro() {
  // Comes first because it stops all routines, which would include the fade. It also ends a
  // waiting opening pause that would otherwise turn input back on.
  SkipTextAnimation();
  textDisplay->SetText("");
  skipButton->SetActive(false);
  _ignoreInput = true;
  StartRoutine(FadeToWhite());
}

Routine IntroManager::FadeToWhite() {
  constexpr float FADE_TIME = 0.5f;
  whiteFadeImage->GetObject().SetActive(true);
  for (float alpha = 0; alpha < 1;) {
    alpha += Time::Delta() / FADE_TIME;
    // The last step may pass 1, so the value is clamped.
    whiteFadeImage->SetAlpha(Clamp01(alpha));
    co_await EndOfFrame();
  }
  scroller->ExitIntroAnimation();
}

}  // namespace Qel
