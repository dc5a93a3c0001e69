// Small ways for a scene to wire an event to something that a player does.
#pragma once

#include "engine/world/SceneEvent.h"
#include "game/world/triggers/PlayerDetectors.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

/// When a player enters or leaves its volume.
class TriggerAction : public PlayerTrigger {
 public:
  enum class DestroyMode { DontDestroy, DestroyOnEnter, DestroyOnExit };

  static void Describe(Type<TriggerAction>& type);
  void TriggerEnterAction(PlayerControllerBase* player);
  void TriggerExitAction();

  SceneEvent<Ref<PlayerControllerBase>> enterAction;
  SceneEvent<> exitAction;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void OnPlayerExit(PlayerControllerBase* exitingPlayer) override;
  bool ListensTo(const PlayerControllerBase* player) const;

  DestroyMode destroyMode = DestroyMode::DontDestroy;
  bool onlyListenForLocalPlayer = false;
};

/// When a player's attack hits it.
class PlayerAttackAction : public QelBehaviour, public IPlayerAttackDetector {
 public:
  static void Describe(Type<PlayerAttackAction>& type);
  void OnAttackHit(PlayerAttackController& attackOrigin) override;

  SceneEvent<Ref<PlayerAttackController>> attackAction;
};

/// When it starts.
class OnLoadAction : public Component {
 public:
  static void Describe(Type<OnLoadAction>& type);
  void OnStart() override { TriggerLoadAction(); }
  void TriggerLoadAction();

 private:
  SceneEvent<> loadAction;
  bool destroyAfterExecution = false;
};

}  // namespace Qel
