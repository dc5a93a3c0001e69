// A lever that any player flips by attacking it. Its position lives in a room property, so the
// whole party sees the same one, late joiners too; it only moves when that property comes back.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/world/SceneEvent.h"
#include "game/online/session/QelNetBehaviour.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {

class InteractionHelper;

class Lever : public QelNetBehaviour, public IPlayerAttackDetector {
 public:
  static void Describe(Type<Lever>& type);
  bool IsOn() const { return _isActive; }

  void OnAttackOverlap(PlayerAttackController& attackOrigin, bool overlap) override;
  void OnAttackHit(PlayerAttackController& attackOrigin) override;
  void OnRoomPropertiesChanged(const Properties& changes) override;

  SceneEvent<bool> onLeverFlipped;

 private:
  void OnNetworkStart() override;
  std::string PropertyKey() const;
  void WriteState(bool isOn);
  void ApplyState(bool isOn);

  bool isOnByDefault = false;
  /// When false, each player flips a lever of their own, and the party hears nothing of it.
  bool isShared = true;
  Ref<InteractionHelper> interactionHelper;
  AudioEvent leverFlipSoundEvent;

  bool _isActive = false;
  float _lastTriggerTime = -INFINITE;
};

}  // namespace Qel
