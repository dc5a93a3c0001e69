// The music of the scenes that have no bear to play: the title and the opening story.
#pragma once

#include "engine/audio/Audio.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class IntroManager;

class MusicControllerSaveSelect : public Component {
 public:
  static void Describe(Type<MusicControllerSaveSelect>& type);
  void OnStart() override;
  void OnDisable() override;

 private:
  AudioEvent musicStart, musicStop;
};

class MusicControllerIntro : public QelBehaviour {
 public:
  static void Describe(Type<MusicControllerIntro>& type);
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<IntroManager> introManager;
  AudioEvent initialPeaceSequenceEventStart, initialPeaceSequenceEventStop;
  AudioEvent purpleHoneySequenceEventStart, purpleHoneySequenceEventStop;
  AudioEvent bearsIncarcerationSequenceEventStart, bearsIncarcerationSequenceEventStop;
  AudioEvent bearHeroSequenceEventStart, bearHeroSequenceEventStop;
};

}  // namespace Qel
