// The name panel of a lobby pedestal: the player's name, a crown for the host and the ready mark.
#pragma once

#include "engine/audio/Audio.h"
#include "game/online/lobby/LobbyBearPlatform.h"

namespace Qel {

class Camera;
class Canvas;
class LobbyUIManager;
class Text;
class Toggle;
class TranslateUI;
class UIRect;

class LobbyBearPlatformUI : public QelBehaviour {
 public:
  static void Describe(Type<LobbyBearPlatformUI>& type);

  void UpdateBearUI(const LobbyBearPlatform::LobbyBearData& data);
  void SetPlayerName(const std::string& newName, bool isHost);
  void SetBearReady(LobbyBearPlatform::LobbyBearReadyStatus status);
  /// Puts the panel over that point of the world as the camera sees it.
  void SetCanvasAnchorPosition(Vec3 worldSpacePosition, const Camera& worldCamera);

 private:
  Ref<LobbyUIManager> lobbyUIManager;
  Ref<Canvas> parentCanvas;
  Ref<UIRect> parentCanvasRect;
  Ref<UIRect> root;
  Ref<Text> playerNameDisplay;
  Ref<TranslateUI> readyTextDisplay;
  Ref<Toggle> readyFeedbackToggle;
  Ref<Object> hostIcon;
  AudioEvent readySoundEvent;
  Ref<RoomMember> _currentRoomPlayer;
};

}  // namespace Qel
