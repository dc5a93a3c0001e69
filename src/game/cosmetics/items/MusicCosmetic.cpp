#include "game/cosmetics/items/MusicCosmetic.h"

#include "engine/world/Type.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/menus/title/MainMenuController.h"
#include "game/player/PlayerBearController.h"
#include "game/sound/music/MusicPlayer.h"

namespace Qel {

void MusicCosmetic::Describe(Type<MusicCosmetic>& type) {
  type.Field("loopStart", &MusicCosmetic::loopStart, Required)
      .Field("loopStop", &MusicCosmetic::loopStop);
}

bool MusicCosmetic::CanBearPlayMusic(const BearCosmetics* bear) {
  if (bear && bear->IsPlayer() && bear->GetPlayer()->IsLocalPlayer()) return true;
  return static_cast<bool>(MainMenuController::instance);
}

void MusicCosmetic::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (!CanBearPlayMusic(eventData.bear)) return;
  _isPlaying = true;
  onEquipMusicCosmetic.Raise(loopStart, loopStop);
}

void MusicCosmetic::OnCosmeticUnequiped(CosmeticEventData eventData) {
  if (!CanBearPlayMusic(eventData.bear)) return;
  _isPlaying = false;
  onUnequipMusicCosmetic.Raise();
}

/// A bear that goes with its scene takes nothing off; the next scene's music must not find the
/// player still locked to this tune.
void MusicCosmetic::OnDestroy() {
  if (_isPlaying && MusicPlayer::instance) MusicPlayer::instance->isLocked = false;
}

}  // namespace Qel
