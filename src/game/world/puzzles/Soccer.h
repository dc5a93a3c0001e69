// A pitch of goals, balls and a scoreboard, and a door that a ball knocks open. Each client scores
// from its own view of its own ball: nothing here is shared.
#pragma once

#include <array>

#include "engine/audio/Audio.h"
#include "engine/physics/Contacts.h"
#include "engine/world/SceneEvent.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Collider;
class ParticleSystem;
class QelRigidbody;
class Text;

/// A ball that leaves its volume through the back counts once, until the next reset.
class SoccerGoal : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<SoccerGoal>& type);
  void OnTriggerExit(Collider& other) override;

  SceneEvent<> onGoalReached;
  Ref<Collider> ballColl;
  bool CanGoal = true;

 private:
  void Score();

  Ref<Object> soccerCage;
  float goalScalePower = 1.2f;
  float goalScaleDuration = 0.66f;  // out and back
  Ref<ParticleSystem> fxGoal;
  Ref<Object> fxGoalBallTemplate;
  AudioEvent goalSoundEvent;
};

struct BallSettings {
  float scale = 1;
  int kickForce = 650;
};
void Read(const Node& node, BallSettings& settings);

class SoccerMatch : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<SoccerMatch>& type);
  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;

  /// Scores back to 0; light posts up or down, and the ball in play or away.
  void InitGame(bool enableBall);
  void ResetGame() { InitGame(false); }
  void GoalScored(int team);
  void ChangeBallID(int id);
  void ChangePairOfGoalsID(int id);
  const std::array<int, 2>& GetScores() const { return Scores; }

 private:
  void ResetBall(bool enableBall);
  void OpenGoals();
  void SetPairActive(int id, bool active);
  void ResetBallAfterGoal() { ResetBall(true); }

  std::array<int, 2> Scores{0, 0};
  Ref<Object> ballSpawnPos;
  std::array<Ref<Text>, 2> tScores;
  int CurrentBallID = 0;
  int CurrentPairOfGoalsID = 0;
  Ref<QelRigidbody> ball;
  std::vector<BallSettings> ballSettings;
  /// Two to a pair, in order: the first two are pair 0.
  std::vector<Ref<SoccerGoal>> pairOfGoals;
  std::vector<Ref<Object>> lightPosts;
  float lightPostsPositionY = 1;
  float resetDelayAfterGoal = 4;

  float _lightPostsPositionYOrigin = 0;
  float _ballRendererScale = 1;
};

/// A door that sinks when a ball hits it, and takes the ball.
class SoccerSecretDoor : public QelBehaviour, public ICollisionListener {
 public:
  static void Describe(Type<SoccerSecretDoor>& type);
  void OnCollisionEnter(const Collision& collision) override;
  void OpenDoor();
  bool IsOpened() const { return _opened; }

 private:
  float doorOpenTime = 3;
  float doorEndPosY = -5.1f;  // in the world
  bool _opened = false;
};

}  // namespace Qel
