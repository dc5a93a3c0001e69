/*
 * Adds the sound components to the type registry, one call for each type. The calls form three
 * groups, for ambiences and general sound, for music, and for the sounds of objects, each in
 * alphabetical order. That order pays no heed to inheritance, so a base class may be added after
 * classes that extend it.
 */
#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/sound/AmbienceBase.h"
#include "game/sound/Ambiences.h"
#include "game/sound/AudioCapture.h"
#include "game/sound/AudioManager.h"
#include "game/sound/MaterialAudioManager.h"
#include "game/sound/QelAudioSource.h"
#include "game/sound/SoundSourceInstance.h"
#include "game/sound/music/MusicControllerBase.h"
#include "game/sound/music/MusicControllerHive.h"
#include "game/sound/music/MusicControllerHub.h"
#include "game/sound/music/MusicControllerLevel.h"
#include "game/sound/music/MusicLoopController.h"
#include "game/sound/music/MusicPlayer.h"
#include "game/sound/music/MusicVolumeProbe.h"
#include "game/sound/music/PlaceMusicControllers.h"
#include "game/sound/music/ScreenMusicControllers.h"
#include "game/sound/objects/AnimationSounds.h"
#include "game/sound/objects/AudioVisualizer.h"
#include "game/sound/objects/EventSounds.h"
#include "game/sound/objects/MotionSounds.h"
#include "game/sound/objects/SoundLoopObject.h"
#include "game/sound/objects/TempleCountdown.h"

namespace Qel {

// A new component needs its header among the includes and a line in its group; deriving from a
// type that is listed does not add it.
void RegisterSoundTypes(TypeRegistry& types) {
  // Has an entry although it adds nothing to AmbienceBase, as do AmbienceBackrooms and
  // AmbienceFrostHollow.
  types.Add<AmbienceArcade>();
  types.Add<AmbienceAstral>();
  types.Add<AmbienceBackrooms>();
  // Comes after three classes that extend it, which shows that the position in the list follows
  // the name only.
  types.Add<AmbienceBase>();
  types.Add<AmbienceFrostHollow>();
  types.Add<AmbienceHive>();
  types.Add<AmbienceHub>();
  types.Add<AmbienceSandcombDesert>();
  types.Add<AmbienceShellbrook>();
  types.Add<AmbienceTitanManor>();
  types.Add<AudioCapture>();
  types.Add<AudioManager>();
  types.Add<AudioSourceLoop>();
  // Declared in AudioManager.h together with FxAudioManager, so neither has an include of its own.
  types.Add<EnvironmentAudioManager>();
  types.Add<FxAudioManager>();
  types.Add<MaterialAudioManager>();
  types.Add<QelAudioSource>();
  // The type of AudioManager's two templates. Its base SoundEmitter has no entry in this list.
  types.Add<SoundSourceInstance>();

  // Start of the music group, in which the controllers come before the loop controller, the player
  // and the volume probe.
  types.Add<MusicControllerAstralWorld>();
  types.Add<MusicControllerBase>();
  types.Add<MusicControllerBossLevel>();
  types.Add<MusicControllerCredits>();
  types.Add<MusicControllerFrostHollow>();
  types.Add<MusicControllerHive>();
  types.Add<MusicControllerHub>();
  types.Add<MusicControllerIntro>();
  types.Add<MusicControllerLevel>();
  types.Add<MusicControllerMoleMines>();
  types.Add<MusicControllerSandcombDesert>();
  types.Add<MusicControllerSaveSelect>();
  types.Add<MusicControllerShellbrook>();
  types.Add<MusicControllerTitanManor>();
  types.Add<MusicLoopController>();
  types.Add<MusicPlayer>();
  types.Add<MusicVolumeProbe>();

  // Start of the last group, sorted afresh from A.
  types.Add<AnimationAudioEvent>();
  types.Add<AudioMaterialImpact>();
  types.Add<AudioSpectrumAnalyzer>();
  types.Add<AudioSplineObject>();
  types.Add<AudioVisualizer>();
  types.Add<AudioVote>();
  types.Add<BoulderSound>();
  types.Add<CustomFootstepAnimEvents>();
  types.Add<EgyptianWheelAudioController>();
  types.Add<FallingRockSoundManager>();
  types.Add<FootstepAnimEvents>();
  types.Add<HingeSound>();
  types.Add<LobbyAudioSource>();
  types.Add<LobbyRobot>();
  types.Add<MovingSoundObject>();
  types.Add<MovingTransformSoundEvents>();
  types.Add<PenguinAnimationAudioEvent>();
  types.Add<SoundLoopObject>();
  types.Add<TempleCountdown>();
}

}  // namespace Qel
