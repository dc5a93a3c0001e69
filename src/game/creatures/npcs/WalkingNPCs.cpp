/*
 * Adds two ways of walking to NPC, both halted while a player is in front. MovingNPC heads for a
 * target point, rests there, and lets the view's owner pick the next and send it to all. SplineNPC
 * sends a call when it should stop or go on, with its place on the spline. In both, the state that
 * steers the walk is set in the remote call, so the sender follows the same path as the rest.
 */
#include "game/creatures/npcs/WalkingNPCs.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/net/Net.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/spline/Spline.h"
#include "engine/world/Type.h"
#include "game/core/helpers/FastMath.h"
#include "game/online/lobby/LobbyManager.h"
#include "game/online/sync/NetworkCompressor.h"

namespace Qel {
namespace {

/// In tenths of a second, the top left out.
float RandomWait(RandomStream& chance, int min, int top) {
  // The range 30 to 50 gives 3.0 to 4.9 seconds.
  return static_cast<float>(chance.Range(min, top)) / 10;
}

}  // namespace

void MovingNPC::Describe(Type<MovingNPC>& type) {
  type.Extends<NPC>()
      .Field("pathPoints", &MovingNPC::pathPoints)
      .Field("walkSpeed", &MovingNPC::walkSpeed)
      .Field("raycastDistance", &MovingNPC::raycastDistance)
      .Field("collisionMask", &MovingNPC::collisionMask)
      .With(RemoteCall("RpcApplyTargetPosition", &MovingNPC::RpcApplyTargetPosition));
}

void MovingNPC::OnStart() {
  NPC::OnStart();
  // A common first goal for all clients, until a call brings another.
  if (!pathPoints.empty()) _currentTargetPosition = pathPoints.front();
  nextDecision = Time::Now() + RandomWait(Chance(), 1, 40);
  if (head) headRenderer = head->Get<Renderer>();
}

void MovingNPC::OnFrame() {
  constexpr float ARRIVAL_SQR_DISTANCE = 0.2f;
  if (pathPoints.size() < 2 || (headRenderer && !headRenderer->IsVisible())) return;
  const bool hasArrived =
      SqrDistance(GetObject().Position(), _currentTargetPosition) < ARRIVAL_SQR_DISTANCE;
  const bool isWalking = !hasArrived && !IsFacingPlayer();
  // lastTargetReached still holds the last frame's answer here, so the arrival is noticed once; it
  // must be updated after this.
  if (hasArrived) Rest(!lastTargetReached);
  if (isWalking) Walk();
  if (animator) animator->SetBool("walk", isWalking);
  lastTargetReached = hasArrived;
}

void MovingNPC::Rest(bool hasJustArrived) {
  if (hasJustArrived) {
    nextDecision = Time::Now() + RandomWait(Chance(), 30, 50);
    if (animator) StartRoutine(Fidget());
  }
  // Each client times its rest, but only the owner picks. If it draws the point it stands on, it
  // is still there on the next frame and draws again.
  if (Time::Now() > nextDecision && View().IsMine()) PickNewTargetPosition();
}

void MovingNPC::Walk() {
  constexpr float TURN_SPEED = 200;  // degrees a second
  Object& body = GetObject();
  // A sideways drift from slow noise, so that the path is not a straight line.
  const Vec3 meander = body.Right() * 0.5f * FastMath::PerlinNoiseAxis(0, Time::Now() * 0.5f);
  const Vec3 direction = Horizontal(Normalized(_currentTargetPosition - body.Position()) + meander);
  body.SetRotation(
      RotateTowards(body.Rotation(), LookRotation(direction), TURN_SPEED * Time::Delta()));
  // Along the body's forward and not the wanted direction, so it walks in an arc while it turns.
  body.Move(body.Forward() * walkSpeed * Time::Delta());

  // The ray starts half its length above the feet: with the default of 1 it finds ground from 0.5
  // above to 0.5 below. On a miss the height stays as it was.
  const Vec3 knee = body.Position() + body.Up() * raycastDistance / 2.0f;
  if (const auto ground = Physics::Raycast(knee, VEC_DOWN, raycastDistance, collisionMask))
    body.SetPosition(ground->point);
}

void MovingNPC::PickNewTargetPosition() {
  if (LobbyManager::IsInLobby() || !Net::IsInRoom()) return;
  const CompressedVector3 point{
      NetworkCompressor::CompressVector3InLevelBounds(Chance().Pick(pathPoints))};
  Rpc(RpcTarget::All, &MovingNPC::RpcApplyTargetPosition, point);
}

void MovingNPC::RpcApplyTargetPosition(const CompressedVector3& newTargetPosition) {
  _currentTargetPosition =
      NetworkCompressor::DecompressVector3InLevelBounds(newTargetPosition.bytes);
}

Routine MovingNPC::Fidget() {
  // At most 1.4 seconds and one more, so the fidget is over before the shortest rest of 3.0.
  co_await Seconds(RandomWait(Chance(), 1, 15));
  animator->SetInteger("idle_anim", Chance().Range(0, 3));
  co_await Seconds(1);
  animator->SetInteger("idle_anim", 0);
}

void SplineNPC::Describe(Type<SplineNPC>& type) {
  type.Extends<NPC>()
      .Field("splineFollower", &SplineNPC::splineFollower, Required)
      .Field("walkSpeed", &SplineNPC::walkSpeed)
      .With(RemoteCall("RpcSetSplineNpcMoving", &SplineNPC::RpcSetSplineNpcMoving));
}

void SplineNPC::OnStep() {
  NPC::OnStep();
  const bool isMoving = !IsFacingPlayer();
  // _wasMovingLastFrame changes only in the remote call. It begins as false, so the first step
  // with nobody in front sends the call that sets the walk going.
  if (isMoving == _wasMovingLastFrame || !View().IsMine() || !Net::IsInRoom()) return;
  Rpc(RpcTarget::All, &SplineNPC::RpcSetSplineNpcMoving, isMoving, splineFollower->Fraction());
}

void SplineNPC::RpcSetSplineNpcMoving(bool isMoving, float splineT) {
  // Brings this copy to the sender's place on the spline before it stops or walks on.
  splineFollower->SetFraction(Clamp01(splineT));
  splineFollower->followSpeed = isMoving ? walkSpeed : 0;
  if (animator) animator->SetBool("talking", !isMoving);
  _wasMovingLastFrame = isMoving;
}

}  // namespace Qel
