// An item that plays its own music, in place of the level's, while the local player wears it. A
// bear on the title screen plays its tune too.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/Event.h"
#include "game/cosmetics/CosmeticEventHandler.h"

namespace Qel {

class MusicCosmetic : public CosmeticEventListener {
 public:
  static void Describe(Type<MusicCosmetic>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;
  void OnDestroy() override;

  static bool CanBearPlayMusic(const BearCosmetics* bear);

  /// With the events that start and stop the loop.
  static inline Event<const AudioEvent&, const AudioEvent&> onEquipMusicCosmetic;
  static inline Event<> onUnequipMusicCosmetic;

  AudioEvent loopStart;
  AudioEvent loopStop;

 private:
  bool _isPlaying = false;
};

}  // namespace Qel
