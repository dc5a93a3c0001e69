/*
 * Fills the panel's widgets from the data a pedestal hands over and moves the panel to follow a
 * point in the world. UpdateBearUI sets the name, the host icon and the ready mark together, while
 * SetCanvasAnchorPosition is called separately and touches nothing but the position.
 */
#include "game/online/lobby/LobbyBearPlatformUI.h"

#include "engine/net/RoomMember.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/text/TranslateUI.h"
#include "game/online/lobby/LobbyUIManager.h"
#include "game/sound/AudioManager.h"

namespace Qel {

using ReadyStatus = LobbyBearPlatform::LobbyBearReadyStatus;

void LobbyBearPlatformUI::Describe(Type<LobbyBearPlatformUI>& type) {
  using Self = LobbyBearPlatformUI;
  type.Field("lobbyUIManager", &Self::lobbyUIManager)
      .Field("parentCanvas", &Self::parentCanvas, Required)
      .Field("parentCanvasRect", &Self::parentCanvasRect, Required)
      .Field("root", &Self::root, Required)
      .Field("playerNameDisplay", &Self::playerNameDisplay, Required)
      .Field("readyTextDisplay", &Self::readyTextDisplay, Required)
      .Field("readyFeedbackToggle", &Self::readyFeedbackToggle, Required)
      .Field("hostIcon", &Self::hostIcon, Required)
      .Field("readySoundEvent", &Self::readySoundEvent);
}

void LobbyBearPlatformUI::UpdateBearUI(const LobbyBearPlatform::LobbyBearData& data) {
  SetPlayerName(data.playerName, data.isHost);
  SetBearReady(data.readyStatus);
  _currentRoomPlayer = data.roomPlayer;
}

void LobbyBearPlatformUI::SetPlayerName(const std::string& newName, bool isHost) {
  playerNameDisplay->SetText(newName);
  hostIcon->SetActive(isHost);
}

void LobbyBearPlatformUI::SetBearReady(ReadyStatus status) {
  Object& toggleObject = readyFeedbackToggle->GetObject();
  // The toggle has to be enabled before its value is set a frame later; a hidden status switches
  // it off and leaves text, value and sound alone.
  toggleObject.SetActive(status != ReadyStatus::Hidden);
  if (status == ReadyStatus::Hidden) return;
  const bool isReady = status == ReadyStatus::Ready;
  readyTextDisplay->UpdateKey(isReady ? "ui_ready" : "ui_not_ready");
  // The switch animates from where it stood once it is enabled.
  QELUtils::InvokeAfterFrames(*this, 1, [this, isReady] {
    // The reference is tested again because the call runs a frame later, when the toggle may be
    // gone.
    if (readyFeedbackToggle) LobbyUIManager::SetToggleQuietly(*readyFeedbackToggle, isReady);
  });
  if (isReady && readySoundEvent && audioManager) audioManager->Create2DSoundEvent(readySoundEvent);
}

void LobbyBearPlatformUI::SetCanvasAnchorPosition(Vec3 worldSpacePosition,
                                                  const Camera& worldCamera) {
  const Vec3 screen = worldCamera.WorldToScreen(worldSpacePosition);
  // A negative depth means that the point lies behind the camera, where its projection would put
  // the panel in a false place. The panel then keeps its last position.
  if (screen.z < 0) return;
  const std::optional<Vec2> local =
      parentCanvas->ScreenToLocal(parentCanvasRect->GetObject(), Vec2(screen.x, screen.y));
  // Without a local point the panel also stays put; otherwise it is laid flat on the canvas at
  // depth 0.
  if (local) root->GetObject().SetLocalPosition({local->x, local->y, 0});
}

}  // namespace Qel
