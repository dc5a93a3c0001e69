// The arcade's circle game: two arms sweep round a ring, ever faster, while coins appear about the
// bear within it, each sooner than the one before. An arm throws a bear that it meets off its
// feet and away. It starts when a bear steps in and stops when the bear falls.
#pragma once

#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class ArcadeCircle : public QelBehaviour, public ITriggerListener {
 public:
  static constexpr int MAX_COINS = 200;
  static constexpr float START_COIN_RATE = 4, FASTEST_COIN_RATE = 1.5f, COIN_RATE_STEP = 0.1f;
  static constexpr int COIN_MIN_RADIUS = 4, COIN_MAX_RADIUS = 8;
  static constexpr float ARM_REST_YAW = 45;

  static void Describe(Type<ArcadeCircle>& type);
  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;

  void StartGame();
  void ResetGame();

  bool IsGameStarted() const { return gameStarted; }
  float GetLowerSpeed() const { return lowerSpeed; }
  float GetUpperSpeed() const { return upperSpeed; }
  float GetCoinRate() const { return coinRate; }

 private:
  void TurnArms(float deltaTime);
  void SpawnCoin();

  float startSpeed = 20;   // degrees a second
  float acceleration = 1;  // degrees a second, each second, for the lower arm; half for the upper
  float lowerSpeed = 0, upperSpeed = 0;
  bool gameStarted = false;
  Ref<Object> lowerObstacle, upperObstacle;
  Ref<Object> antiCheatCube;         // keeps the bear from leaving the ring while it runs
  float nextCoin = 0;                // game time
  float coinRate = START_COIN_RATE;  // seconds between coins
  Ref<Object> coinsHolder;
};

/// An arm of the circle game: it throws the bear off to the side that the bear came from.
class ArcadeCircleObstacle : public QelBehaviour, public ITriggerListener {
 public:
  static constexpr float PUSH_FORCE = 10;
  static constexpr float PUSH_DURATION = 0.2f;  // seconds the bear cannot steer against it

  static void Describe(Type<ArcadeCircleObstacle>& type);
  void OnTriggerEnter(Collider& other) override;

 private:
  float verticalPushFactor = 1;
};

}  // namespace Qel
