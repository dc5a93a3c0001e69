/*
 * A SoccerGoal notices its ball leaving through the back, closes itself and raises onGoalReached.
 * SoccerMatch keeps score through GoalScored, which can be called by name as an operation, and
 * schedules the ball's return. ResetBall puts the ball on its spawn point and, after a pause,
 * reopens the current pair of goals, so a goal that has scored stays closed until then. The secret
 * door works apart from the match and shares only the ball layer with it.
 */
#include "game/world/puzzles/Soccer.h"

#include "engine/base/Lists.h"
#include "engine/base/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/GameLayers.h"
#include "game/core/QELUtils.h"
#include "game/sound/AudioManager.h"
#include "game/world/physics/QelRigidbody.h"

namespace Qel {
namespace {

// Goals lie in one flat list, two to a pair: pair 1 is at indices 2 and 3.
constexpr int GOALS_PER_PAIR = 2;
constexpr int LAYER_SOCCER_BALL = 13;  // "SoccerBall" in game.yaml
constexpr float GOAL_FX_LIFETIME = 2;
constexpr float REOPEN_DELAY = 1;  // after the ball is back
constexpr float LIGHT_POST_TIME = 3;
constexpr float DOOR_BALL_SHRINK_TIME = 0.25f;

}  // namespace

// Goals

void SoccerGoal::Describe(Type<SoccerGoal>& type) {
  using Self = SoccerGoal;
  type.Field("onGoalReached", &Self::onGoalReached)
      .Field("ballColl", &Self::ballColl)
      .Field("soccerCage", &Self::soccerCage)
      .Field("goalScalePower", &Self::goalScalePower)
      .Field("goalScaleDuration", &Self::goalScaleDuration)
      .Field("fxGoal", &Self::fxGoal)
      .Field("fxGoalBallTemplate", &Self::fxGoalBallTemplate)
      .Field("CanGoal", &Self::CanGoal)
      .Field("goalSoundEvent", &Self::goalSoundEvent);
}

/// Through the back only: a ball that rolls out of the mouth again scores nothing.
void SoccerGoal::OnTriggerExit(Collider& other) {
  if (!ballColl || &other != ballColl.Get() || !CanGoal) return;
  // The test uses the goal's own space, so it works whichever way the goal faces: a positive local
  // z is behind it.
  if (GetObject().InverseTransformPoint(other.GetObject().Position()).z > 0) Score();
}

void SoccerGoal::Score() {
  // Closed before anyone is told, so the same ball crossing again scores nothing until OpenGoals.
  CanGoal = false;
  onGoalReached.Raise();
  if (audioManager) audioManager->CreateSoundEvent(goalSoundEvent, GetObject().Position(), true);
  if (soccerCage) {
    Tweens::Kill(*soccerCage);
    // Half the duration is for growing and half for shrinking back, goalScaleDuration in all.
    Tweens::Scale(*soccerCage, Vec3(goalScalePower, goalScalePower, 1), goalScaleDuration / 2)
        .Yoyo(2);
  }
  if (fxGoal) fxGoal->Play();
  if (fxGoalBallTemplate && ballColl) {
    Object& ballObject = ballColl->GetObject();
    // The effect is a child of the ball, so it travels with it for its two seconds.
    Object& effect = Instantiate(*fxGoalBallTemplate, &ballObject);
    effect.SetLocalScale(ballObject.LocalScale());
    Destroy(effect, GOAL_FX_LIFETIME);
  }
}

// The match

void Read(const Node& node, BallSettings& settings) {
  node.AllowKeys({"scale", "kickForce"});
  settings.scale = node.Get("scale", 1.0f);
  settings.kickForce = node.Get("kickForce", 650);
}

void SoccerMatch::Describe(Type<SoccerMatch>& type) {
  using Self = SoccerMatch;
  type.Field("ballSpawnPos", &Self::ballSpawnPos, Required)
      .Field("tScores", &Self::tScores)
      .Field("CurrentBallID", &Self::CurrentBallID)
      .Field("CurrentPairOfGoalsID", &Self::CurrentPairOfGoalsID)
      .Field("ball", &Self::ball, Required)
      .Field("ballSettings", &Self::ballSettings)
      .Field("pairOfGoals", &Self::pairOfGoals)
      .Field("lightPosts", &Self::lightPosts)
      .Field("lightPostsPositionY", &Self::lightPostsPositionY)
      .Field("resetDelayAfterGoal", &Self::resetDelayAfterGoal)
      .Operation("InitGame", &Self::InitGame)
      .Operation("ResetGame", &Self::ResetGame)
      .Operation("GoalScored", &Self::GoalScored)
      .Operation("ChangeBallID", &Self::ChangeBallID)
      .Operation("ChangePairOfGoalsID", &Self::ChangePairOfGoalsID);
}

void SoccerMatch::OnStart() {
  // The first post's height stands for all of them: InitGame(false) sends every post back to this
  // one value.
  if (!lightPosts.empty() && lightPosts.front())
    _lightPostsPositionYOrigin = lightPosts.front()->LocalPosition().y;
  // Remembered before any ball change, because ChangeBallID multiplies by this and not by a scale
  // that it has already altered.
  if (ball->rigidbodyRenderer)
    _ballRendererScale = ball->rigidbodyRenderer->GetObject().LocalScale().x;
}

/// Only balls reach it by their layer; a ball that is not the match's own is taken away.
void SoccerMatch::OnTriggerEnter(Collider& other) {
  Object& object = other.GetObject();
  // The collider may sit on a child of the ball, so the match's own ball is recognised by the
  // QelRigidbody among its parents.
  if (object.Layer() != LAYER_SOCCER_BALL || object.GetInParents<QelRigidbody>() == ball.Get())
    return;
  Destroy(object);
}

void SoccerMatch::InitGame(bool enableBall) {
  Scores = {0, 0};
  for (const Ref<Text>& score : tScores)
    if (score) score->SetText("0");
  // The same call starts and ends a game: true raises the posts and brings in the ball, false
  // lowers them and hides it.
  const float height = enableBall ? lightPostsPositionY : _lightPostsPositionYOrigin;
  for (Object* post : Living(lightPosts))
    Tweens::MoveAxis(*post, 1, height, LIGHT_POST_TIME).SetEase(Ease::OutBack);
  ResetBall(enableBall);
}

void SoccerMatch::ResetBall(bool enableBall) {
  Object& ballObject = ball->GetObject();
  if (!enableBall) return ballObject.SetActive(false);
  // Played before and after the move, so the effect shows where the ball was as well as where it
  // arrives.
  ball->PlaySpawnFXOnly();
  ballObject.SetActive(true);
  // Speed is cleared so that the ball does not carry its old motion away from the spawn point.
  ball->StopVelocity();
  ballObject.SetPosition(ballSpawnPos->Position());
  ball->PlaySpawnFXOnly();
  // OpenGoals reads the current pair when the pause ends, so a pair chosen in the meantime is the
  // one that opens.
  QELUtils::Invoke(*this, REOPEN_DELAY, [this] { OpenGoals(); });
}

void SoccerMatch::OpenGoals() {
  for (int i = 0; i < GOALS_PER_PAIR; ++i) {
    const int index = CurrentPairOfGoalsID * GOALS_PER_PAIR + i;
    if (HasIndex(pairOfGoals, index) && pairOfGoals[index]) pairOfGoals[index]->CanGoal = true;
  }
}

void SoccerMatch::GoalScored(int team) {
  // Other team numbers are ignored altogether: no score, and no return of the ball.
  if (team < 0 || team >= Count(Scores)) return;
  ++Scores[team];
  if (tScores[team]) tScores[team]->SetText(std::to_string(Scores[team]));
  QELUtils::Invoke(*this, resetDelayAfterGoal, [this] { ResetBallAfterGoal(); });
}

void SoccerMatch::ChangeBallID(int id) {
  if (!HasIndex(ballSettings, id)) return;
  CurrentBallID = id;
  const BallSettings& settings = ballSettings[id];
  Object& ballObject = ball->GetObject();
  ballObject.SetLocalScale(VEC_ONE * settings.scale);
  // A renderer directly under the ball inherits its scale; one placed elsewhere is scaled by hand.
  // With a ball scale of 2 and an original renderer scale of 0.5 it gets 1.
  if (ball->rigidbodyRenderer && ball->rigidbodyRenderer->GetObject().Parent() != &ballObject)
    ball->rigidbodyRenderer->GetObject().SetLocalScale(VEC_ONE * settings.scale *
                                                       _ballRendererScale);
  ball->kickForce = settings.kickForce;
  // A ball in play starts again from the spawn point, while a hidden one changes its settings and
  // stays hidden.
  if (ballObject.IsActiveSelf()) ResetBall(true);
}

void SoccerMatch::SetPairActive(int id, bool active) {
  for (int i = 0; i < GOALS_PER_PAIR; ++i) {
    const int index = id * GOALS_PER_PAIR + i;
    if (HasIndex(pairOfGoals, index) && pairOfGoals[index])
      pairOfGoals[index]->GetObject().SetActive(active);
  }
}

void SoccerMatch::ChangePairOfGoalsID(int id) {
  // With four goals, id 2 is refused because 4 >= 4. With three, id 1 is accepted and its missing
  // second goal is skipped by the index checks.
  if (id < 0 || id * GOALS_PER_PAIR >= Count(pairOfGoals)) return;
  // Hiding comes before showing, so choosing the current pair again leaves it visible.
  SetPairActive(CurrentPairOfGoalsID, false);
  CurrentPairOfGoalsID = id;
  SetPairActive(id, true);
  ResetBall(ball->GetObject().IsActiveSelf());
}

// The secret door

void SoccerSecretDoor::Describe(Type<SoccerSecretDoor>& type) {
  type.Field("doorOpenTime", &SoccerSecretDoor::doorOpenTime)
      .Field("doorEndPosY", &SoccerSecretDoor::doorEndPosY)
      .Operation("OpenDoor", &SoccerSecretDoor::OpenDoor);
}

void SoccerSecretDoor::OnCollisionEnter(const Collision& collision) {
  Object& ballObject = collision.collider->GetObject();
  if (_opened || ballObject.Layer() != LAYER_SOCCER_BALL) return;
  // Without its collider the shrinking ball cannot hit anything more during the quarter second
  // before it is destroyed.
  collision.collider->SetEnabled(false);
  Tweens::Scale(ballObject, 0.01f, DOOR_BALL_SHRINK_TIME).OnComplete(&ballObject, [&ballObject] {
    Destroy(ballObject);
  });
  OpenDoor();
}

void SoccerSecretDoor::OpenDoor() {
  // Sets the flag and reads the old value in one step, so the door moves once, whether a ball or
  // the operation opens it.
  if (std::exchange(_opened, true)) return;
  Tweens::MoveAxis(GetObject(), 1, doorEndPosY, doorOpenTime);
}

}  // namespace Qel
