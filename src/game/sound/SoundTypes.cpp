#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/sound/AmbienceBase.h"
#include "game/sound/Ambiences.h"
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

void RegisterSoundTypes(TypeRegistry& types) {
  types.Add<AudioManager>();
  types.Add<AudioSourceLoop>();
  types.Add<EnvironmentAudioManager>();
  types.Add<FxAudioManager>();
  types.Add<MaterialAudioManager>();
  types.Add<QelAudioSource>();
  types.Add<SoundSourceInstance>();

  types.Add<MusicPlayer>();

  types.Add<SoundLoopObject>();
}

}  // namespace Qel
