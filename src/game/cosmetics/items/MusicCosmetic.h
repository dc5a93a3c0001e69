// An item that plays its own music while it is worn.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class MusicCosmetic : public QelBehaviour {
 public:
  /// With the events that start and stop the loop.
  static inline Event<const AudioEvent&, const AudioEvent&> onEquipMusicCosmetic;
  static inline Event<> onUnequipMusicCosmetic;
};

}  // namespace Qel
