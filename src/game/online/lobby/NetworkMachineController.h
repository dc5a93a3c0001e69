// The machine in the hub that leads to the lobby. Using it takes the bear out of the world and
// shows the lobby; leaving the lobby gives the bear back, in a new solo room when no party formed.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/Event.h"
#include "engine/world/Routine.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Animator;
class InteractionTrigger;
class VirtualCamera;

class NetworkMachineController : public QelBehaviour {
 public:
  static constexpr int MACHINE_CAMERA_PRIORITY = 1000;
  static constexpr const char* HUD_RULE = "lobby";
  static constexpr const char* LOBBY_SCENE = "lobby";

  static void Describe(Type<NetworkMachineController>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void OnPlayerInteractWithMachine();
  void OnPlayerExitMachine(bool enterMultiplayer);
  void OpenDiaphragm(bool open, float delay);
  void EnableVirtualCamera(bool enable);
  void EnableComputerVisuals(bool enable);
  /// Only alone, and not on a speed run.
  static bool IsAllowedToInteractWithMachine();

  static inline Ref<NetworkMachineController> instance;

  Event<> OnEnterNetwork;
  Event<> OnExitNetwork;

 private:
  Routine TryShowLobby();
  Routine SetDiaphragmLater(bool open, float delay);

  Ref<VirtualCamera> machineCamera;
  Ref<Animator> diaphragmAnimator;
  Ref<InteractionTrigger> interactionTrigger;
  std::vector<Ref<Object>> enabledComputerObjects;
  std::vector<Ref<Object>> disabledComputerObjects;
  Ref<Object> fxSpawn;
  AudioEvent openSoundEvent;
};

}  // namespace Qel
