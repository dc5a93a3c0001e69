// What a bear's stomp does to the things that it lands on.
#pragma once

#include "engine/world/SceneEvent.h"
#include "game/world/triggers/StompDetector.h"

namespace Qel {

class Dummy;
class IPlayerAttackDetector;

/// A stump that the first stomp drives a unit into the ground.
class CutTrunk : public StompDetector {
 public:
  static void Describe(Type<CutTrunk>& type);
  void OnPlayerStomp(PlayerBearController& stompingPlayer) override;

 private:
  bool isStomped = false;
};

/// A block that the first stomp greys and sinks, and the acid under it with it.
class MeatBlock : public StompDetector {
 public:
  static void Describe(Type<MeatBlock>& type);
  void OnPlayerStomp(PlayerBearController& stompingPlayer) override;

 private:
  Ref<Object> acid;
  bool isStomped = false;
};

class StompDestroyable : public StompDetector {
 public:
  static void Describe(Type<StompDestroyable>& type);
  void OnPlayerStomp(PlayerBearController& stompingPlayer) override;

 private:
  Ref<Object> destroyParticles;
};

class StompEventTrigger : public StompDetector {
 public:
  static void Describe(Type<StompEventTrigger>& type);
  void OnPlayerStomp(PlayerBearController& stompingPlayer) override;

 private:
  SceneEvent<PlayerBearController*> onStomp;
};

/// A lid that breaks to show what it hid.
class StompReveal : public StompDetector {
 public:
  static void Describe(Type<StompReveal>& type);
  void OnStart() override;
  void OnPlayerStomp(PlayerBearController& stompingPlayer) override;

 private:
  void Reveal();

  Ref<Object> revealed;
  Ref<Object> destroyParticles;  // where the lid was
};

/// Counts a stomp as an attack on another detector.
class StompAttackDetector : public StompDetector {
 public:
  static void Describe(Type<StompAttackDetector>& type);
  void OnPlayerStomp(PlayerBearController& stompingPlayer) override;

 private:
  Ref<IPlayerAttackDetector> transferTarget;
};

class DummyStompDetector : public StompDetector {
 public:
  static void Describe(Type<DummyStompDetector>& type);
  void OnPlayerStomp(PlayerBearController& stompingPlayer) override;

 private:
  Ref<Dummy> trainingDummy;
};

}  // namespace Qel
