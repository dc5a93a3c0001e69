/*
 * Draws one party member's data on a pedestal and remembers it, so that the next update can tell
 * what changed. UpdateBearData is the way in: it passes the on and off state to EnableBear, the
 * outfit to SetBearOutfit and the rest to the name panel.
 */
#include "game/online/lobby/LobbyBearPlatform.h"

#include "engine/net/RoomMember.h"
#include "engine/render/Camera.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/catalogue/OutfitCodeGenerator.h"
#include "game/online/lobby/LobbyBearPlatformUI.h"
#include "game/online/lobby/LobbyManager.h"
#include "game/sound/AudioManager.h"

namespace Qel {

void LobbyBearPlatform::Describe(Type<LobbyBearPlatform>& type) {
  using Self = LobbyBearPlatform;
  type.Field("lobbyManager", &Self::lobbyManager)
      .Field("bearCosmetics", &Self::bearCosmetics, Required)
      .Field("platformLight", &Self::platformLight)
      .Field("platformUI", &Self::platformUI)
      .Field("uiAnchor", &Self::uiAnchor)
      .Field("joinSoundEvent", &Self::joinSoundEvent);
}

// The remembered data also starts out disabled, so without the force nothing would differ and the
// bear would stay as the scene left it.
void LobbyBearPlatform::OnCreate() { UpdateBearData({}, /*forceOverride=*/true); }

void LobbyBearPlatform::OnLateFrame() {
  if (!platformUI || !platformUI->IsActiveAndEnabled() || !uiAnchor || !cameraManager) return;
  if (const Camera* camera = cameraManager->mainCamera)
    platformUI->SetCanvasAnchorPosition(uiAnchor->Position(), *camera);
}

void LobbyBearPlatform::UpdateBearData(const LobbyBearData& newData, bool forceOverride) {
  // Guards the join sound too: a remote player who only changes outfit or ready mark is not
  // announced again.
  if (newData.isEnabled != _currentBearData.isEnabled || forceOverride) {
    EnableBear(newData.isEnabled);
    if (newData.isEnabled && newData.isRemotePlayer && joinSoundEvent && audioManager)
      audioManager->Create2DSoundEvent(joinSoundEvent);
  }
  if (newData.outfitCode != _currentBearData.outfitCode || forceOverride)
    SetBearOutfit(newData.outfitCode);
  // Not guarded by a comparison, since the name, host or ready mark can change while the two
  // fields above stay the same.
  if (platformUI) platformUI->UpdateBearUI(newData);
  // Stored last, because the comparisons above need the previous data.
  _currentBearData = newData;
}

void LobbyBearPlatform::EnableBear(bool enable) {
  bearCosmetics->GetObject().SetActive(enable);
  if (platformLight) platformLight->SetActive(enable);
  if (platformUI) platformUI->GetObject().SetActive(enable);
}

void LobbyBearPlatform::SetBearOutfit(const std::string& outfitCode) {
  bearCosmetics->SetOutfit(OutfitCodeGenerator::DecodeOutfitString(outfitCode));
}

}  // namespace Qel
