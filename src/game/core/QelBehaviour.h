// Base of the game's components, and the place where they find the central managers.
#pragma once

#include "engine/world/Component.h"

namespace Qel {

class AudioManager;
class CameraManager;
class CinematicManager;
class GameManager;
class PlayerBearController;
class PostProcessingManager;
class QELSessionManager;
class SaveGame;
class SettingsManager;
class UINavManager;

class QelBehaviour : public Component {
 public:
  // Each manager enters itself when it is created, and reads as empty between scenes.
  static inline Ref<PlayerBearController> localPlayer;
  static inline Ref<GameManager> game;
  static inline Ref<CinematicManager> cinematicManager;
  static inline Ref<SettingsManager> settings;
  static inline Ref<CameraManager> cameraManager;
  static inline Ref<PostProcessingManager> postProcessingManager;
  static inline Ref<UINavManager> navManager;
  static inline Ref<QELSessionManager> session;
  static inline Ref<AudioManager> audioManager;

  /// The local player's slot: for personal rewards.
  static SaveGame& gameSaveData();
  /// The host's slot when online, else the local one: for gates that the whole party sees.
  static SaveGame& hostSaveData();
};

}  // namespace Qel
