/*
 * Plays the music of the save screen and the intro directly through MusicPlayer. The save screen
 * starts its loop in OnStart and stops it when the level loader's animation starts, while the
 * intro changes loops with each sequence its manager announces. Both subscribe with themselves as
 * the owner and unsubscribe by that same owner in OnDisable.
 */
#include "game/sound/music/ScreenMusicControllers.h"

#include "engine/world/Type.h"
#include "game/core/flow/LevelLoader.h"
#include "game/levels/story/IntroManager.h"
#include "game/sound/music/MusicPlayer.h"

namespace Qel {

void MusicControllerSaveSelect::Describe(Type<MusicControllerSaveSelect>& type) {
  type.Field("musicStart", &MusicControllerSaveSelect::musicStart)
      .Field("musicStop", &MusicControllerSaveSelect::musicStop);
}

void MusicControllerSaveSelect::OnStart() {
  MusicPlayer::PlayMusicLoop(musicStart, musicStop);
  // The handler is a static function and needs no controller; passing this only gives OnDisable
  // the key to remove it by.
  LevelLoader::OnLevelLoaderAnimationStart.Subscribe(this, &MusicPlayer::StopCurrentMusicLoop);
}

void MusicControllerSaveSelect::OnDisable() {
  LevelLoader::OnLevelLoaderAnimationStart.Unsubscribe(this);
}

void MusicControllerIntro::Describe(Type<MusicControllerIntro>& type) {
  type.Field("introManager", &MusicControllerIntro::introManager)
      .Field("initialPeaceSequenceEventStart",
             &MusicControllerIntro::initialPeaceSequenceEventStart)
      .Field("initialPeaceSequenceEventStop", &MusicControllerIntro::initialPeaceSequenceEventStop)
      .Field("purpleHoneySequenceEventStart", &MusicControllerIntro::purpleHoneySequenceEventStart)
      .Field("purpleHoneySequenceEventStop", &MusicControllerIntro::purpleHoneySequenceEventStop)
      .Field("bearsIncarcerationSequenceEventStart",
             &MusicControllerIntro::bearsIncarcerationSequenceEventStart)
      .Field("bearsIncarcerationSequenceEventStop",
             &MusicControllerIntro::bearsIncarcerationSequenceEventStop)
      .Field("bearHeroSequenceEventStart", &MusicControllerIntro::bearHeroSequenceEventStart)
      .Field("bearHeroSequenceEventStop", &MusicControllerIntro::bearHeroSequenceEventStop);
}

void MusicControllerIntro::OnEnable() {
  if (!introManager) return;
  // The handler reads this controller's fields, so it must not outlast the controller; OnDisable
  // removes it.
  introManager->OnDisplayIntroScene.Subscribe(this, [this](IntroManager::IntroSequence sequence) {
    using enum IntroManager::IntroSequence;
    constexpr auto Play = MusicPlayer::PlayMusicLoop;
    // PlayMusicLoop does not end the loop before it, so a later sequence stops that here, while
    // MusicPlayer still remembers its stop event. InitialPeace starts its loop without this step.
    if (sequence != InitialPeace) MusicPlayer::StopCurrentMusicLoop();
    switch (sequence) {
      case InitialPeace: return Play(initialPeaceSequenceEventStart, initialPeaceSequenceEventStop);
      case PurpleHoney: return Play(purpleHoneySequenceEventStart, purpleHoneySequenceEventStop);
      case BearsIncarceration:
        return Play(bearsIncarcerationSequenceEventStart, bearsIncarcerationSequenceEventStop);
      case BearHero: return Play(bearHeroSequenceEventStart, bearHeroSequenceEventStop);
      // The stop above has already ended the last loop, so nothing is left to do.
      case End: return;
    }
  });
}

void MusicControllerIntro::OnDisable() {
  if (introManager) introManager->OnDisplayIntroScene.Unsubscribe(this);
}

}  // namespace Qel
