// A volume that plays a cinematic when the local player walks in, and can place the player for it.
#pragma once

#include "game/camera/cinematic/Cinematic.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class CinematicTrigger : public PlayerTrigger {
 public:
  static void Describe(Type<CinematicTrigger>& type);
  void OnStart() override;

  void TriggerCinematic();

  /// The object names of the `dontPlayAgain` triggers that have played. It is never saved, and the
  /// title screen clears it.
  static inline std::vector<std::string> alreadyPlayed;

  CinematicQueue cinematics;
  SceneEvent<> endCallback;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  bool IsObsolete() const;
  bool IsQuickRestartIntro() const;
  void PlacePlayer(Vec3 position) const;

  // Each of these three leaves the player alone while it is zero.
  Vec3 newPlayerPosition = VEC_ZERO;
  float newPlayerAngle = 0;
  Vec3 newPlayerVelocity = VEC_ZERO;
  bool stopPlayerVelocityOnTrigger = true;
  bool useSpawnPositionOffset = false;  // gives each member of a party a spot of their own
  bool useSmoothTransition = true;
  bool movePlayerCameraOnEnd = true;
  bool dontPlayAgain = false;
  bool isIntro = false;  // cuts to its first shot, and hurries after a quick restart
  bool dontDestroy = false;
  bool checkCoinDoor = false;  // gone once the level's bear gate is open
};

}  // namespace Qel
