/*
 * Runs a character in two passes. OnStep keeps or picks a target player and starts the dialogue on
 * an attack press; OnLateFrame turns body and head to that target and decides whether the
 * character belongs in canTalkList. The list is static, shared by all NPCs, so that of several in
 * reach the nearest one talks. OnStep thus acts on the list as an earlier OnLateFrame left it.
 * Both passes stop while the character is inactive, there is no local player or time stands still.
 */
#include "game/creatures/npcs/NPC.h"

#include "engine/animation/Animator.h"
#include "engine/base/Lists.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/helpers/FastMath.h"
#include "game/core/progression/BearsData.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/levels/hub/HubManager.h"
#include "game/player/PlayerBearController.h"
#include "game/world/triggers/InteractionHelper.h"

namespace Qel {
namespace {

constexpr float BODY_TURN_RATE = 4, HEAD_TURN_RATE = 8;  // the share of the way, a second

}  // namespace

void NPC::Describe(Type<NPC>& type) {
  type.Field("text", &NPC::text)
      .Field("characterName", &NPC::characterName)
      .Field("voiceStyle", &NPC::voiceStyle)
      .Field("isBaby", &NPC::isBaby)
      .Field("isActive", &NPC::isActive)
      .Field("cameraPos", &NPC::cameraPos)
      .Field("lookDist", &NPC::lookDist)
      .Field("talkDist", &NPC::talkDist)
      .Field("angleMaxForCharacterRotation", &NPC::angleMaxForCharacterRotation)
      .Field("angleMaxForHeadRotation", &NPC::angleMaxForHeadRotation)
      .Field("bounceFactor", &NPC::bounceFactor)
      .Field("lookAtPlayer", &NPC::lookAtPlayer)
      .Field("rotateTowardPlayer", &NPC::rotateTowardPlayer)
      .Field("actionHelper", &NPC::actionHelper)
      .Field("animator", &NPC::animator)
      .Field("idleAnimationOffset", &NPC::idleAnimationOffset)
      .Field("head", &NPC::head)
      .Field("footRight", &NPC::footRight)
      .Field("footLeft", &NPC::footLeft)
      .Field("onInteractionStart", &NPC::onInteractionStart)
      .Field("onInteractionEnd", &NPC::onInteractionEnd)
      .Field("onDialogueEnd", &NPC::onDialogueEnd)
      .Operation("PlayTalkAnimationLoop", &NPC::PlayTalkAnimationLoop)
      .Operation("PlayTalkAnimationEntry", &NPC::PlayTalkAnimationEntry)
      .Operation("StopTalkAnimation", &NPC::StopTalkAnimation)
      .Operation("EnableLookAtPlayer", &NPC::EnableLookAtPlayer)
      .Operation("SetDialogue", &NPC::SetDialogue);
}

void NPC::OnStart() {
  // The hub's freed bears stand in the order of their ids.
  if (const Object* parent = GetObject().Parent(); parent && parent->Name() == "Bears") {
    const int bearId = GetObject().SiblingIndex();
    characterName = BearsData::GetBearData(bearId).GetNameKey();
    // The index counts from 0 and the key from 1: the third child, index 2, says "hub_bear_03".
    text = fmt::format("hub_bear_{:02}", bearId + 1);
  }
  // The rest pose of the feet. ShuffleFeet adds its lift to these and not to the current
  // positions, so the lift can't pile up from frame to frame.
  if (footRight && footLeft) {
    footRightStartPos = footRight->LocalPosition();
    footLeftStartPos = footLeft->LocalPosition();
  }
  _baseScale = GetObject().LocalScale();
  _headLookRotation = GetObject().Rotation();
  // A fresh start for all: none is left in the list that it can no longer leave.
  canTalkList.clear();
  if (animator && idleAnimationOffset > FLOAT_EPSILON) {
    animator->SetFloat("idleOffset", idleAnimationOffset);
    // Restarts the current state part of the way in, so that characters with different offsets
    // don't idle in step.
    animator->Play(std::string(animator->CurrentState()), 0, idleAnimationOffset);
  }
}

void NPC::OnDisable() {
  QelNetBehaviour::OnDisable();
  // The list outlives this character's turn in it: one that is disabled leaves, so as not to
  // compete in IsNearestTalker.
  RemoveFirst(canTalkList, this);
}

bool NPC::IsAwake() const {
  return isActive && localPlayer && !QELUtils::IsNearZero(Time::Scale());
}

Vec3 NPC::HeadPosition() const { return head ? head->Position() : GetObject().Position() + VEC_UP; }

// Noticing and talking

void NPC::OnStep() {
  if (!IsAwake()) return;
  // Before CanTalk, which reads _targetPlayer without a check and so needs one to be set.
  ChooseTarget();
  if (_targetPlayer && _targetPlayer->inputController.IsAttackInputPressed() &&
      _targetPlayer->IsGrounded() && CanTalk())
    StartDialogue();
}

bool NPC::IsInRange(const PlayerControllerBase& player) const {
  // lookDist is already squared: the default of 25 reaches 5 units.
  return SqrDistance(player.GetHeadPosition(), HeadPosition()) < lookDist;
}

void NPC::ChooseTarget() {
  // A target is kept while it stays in range, even if another player comes nearer.
  if (_targetPlayer && IsInRange(*_targetPlayer)) return;
  // The exchange clears the old target in any case, and Reset runs only if there was one or the
  // character is still listed, not on every idle step.
  if (std::exchange(_targetPlayer, nullptr) || Contains(canTalkList, this)) Reset();
  if (!game) return;
  // The first of the living in range.
  for (const Ref<PlayerBearController>& player : game->PlayerCharacters()) {
    if (!player || !player->IsActive() || player->IsPlayerDead() || !IsInRange(*player)) continue;
    _targetPlayer = player.Get();
    return;
  }
}

void NPC::Reset() {
  RemoveFirst(canTalkList, this);
  ShowPrompt(false);
  // An angle of 0 gives no lift, which puts both feet back in their rest pose.
  if (rotateTowardPlayer) ShuffleFeet(0);
}

void NPC::AddToTalkList() {
  if (!Contains(canTalkList, this)) canTalkList.emplace_back(this);
}

// Needs a target. Membership of the list stands for reach and angle, which AttendToTarget has
// already tested.
bool NPC::CanTalk() const {
  return Contains(canTalkList, this) && IsNearestTalker() &&
         !CinematicManager::IsCinematicRunning() && HasLineOfSight() &&
         !EnemyBase::IsAnyAngryEnemyNearby(GetObject().Position(),
                                           EnemyBase::ENEMY_PREVENT_INTERACTION_RANGE);
}

/// The earlier of two as near wins. Beyond the square root of 1000 nobody counts as nearer, so any
/// in the list may talk.
bool NPC::IsNearestTalker() const {
  constexpr float FARTHEST_SQR_DISTANCE = 1000;
  const Vec3 listener = _targetPlayer->GetHeadPosition();
  const NPC* nearest = nullptr;
  float nearestSqrDistance = FARTHEST_SQR_DISTANCE;
  // Measured from the target's head: of two listed characters at squared distances 3 and 4, only
  // the first may talk.
  for (const NPC* npc : Living(canTalkList)) {
    const float sqrDistance = SqrDistance(npc->HeadPosition(), listener);
    if (sqrDistance < nearestSqrDistance) {
      nearestSqrDistance = sqrDistance;
      nearest = npc;
    }
  }
  return !nearest || nearest == this;
}

bool NPC::HasLineOfSight() const {
  return localPlayer && !Physics::Linecast(localPlayer->GetHeadPosition(), HeadPosition(),
                                           localPlayer->GetGroundLayers());
}

// The event and the halt apply to whichever player is the target; the camera and the text are for
// the local player alone.
void NPC::StartDialogue() {
  onInteractionStart.Raise();
  _targetPlayer->StopVelocity();
  if (!_targetPlayer->IsLocalPlayer()) return;

  // cameraPos turns with the character but ignores its scale. The camera looks at the midpoint
  // between the two heads, to hold both in view.
  const Vec3 viewpoint = GetObject().Position() + GetObject().Rotation() * cameraPos;
  const Vec3 between = Lerp(HeadPosition(), localPlayer->GetHeadPosition(), 0.5f);
  cameraManager->EnableSmoothTransition(true);
  cinematicManager->movePlayerCameraOnEnd = true;
  cinematicManager->SetCallback(onInteractionEnd);
  cinematicManager->SetDialogueEndCallBack(onDialogueEnd);
  cinematicManager->StartCinematic({.text = text,
                                    .position = viewpoint,
                                    .rotation = EulerAngles(LookRotation(between - viewpoint)),
                                    .cameraMode = CameraMode::Wait,
                                    .characterName = characterName,
                                    .voiceStyle = voiceStyle,
                                    .isBabyVoice = isBaby});
  ShowPrompt(false);
}

// Looks

void NPC::OnLateFrame() {
  // TurnHead also runs without a target, so that the head eases back to straight ahead.
  // AttendToTarget is reached only with one.
  if (IsAwake()) TurnHead(_targetPlayer && AttendToTarget());
}

bool NPC::AttendToTarget() {
  Object& body = GetObject();
  const Vec3 toTarget = _targetPlayer->GetHeadPosition() - HeadPosition();
  // The body's angle is measured flat on the ground, the head's in full, so a player high above
  // can be in front of the body and still out of the head's reach.
  const float angleToTurn = Angle(Horizontal(body.Forward()), Horizontal(toTarget));
  const bool mayLook = Angle(body.Forward(), toTarget) < angleMaxForHeadRotation;

  // Stores the new answer and hands back the old, so that Reset runs once, on the frame that the
  // player passes out of the angle. With the defaults, a player at 80 degrees turns the body but
  // not the head; the head joins in below 60.
  const bool wasInFront =
      std::exchange(_lastAngleValid, angleToTurn < angleMaxForCharacterRotation);
  if (!_lastAngleValid) {
    if (wasInFront) Reset();
    return mayLook;
  }
  if (rotateTowardPlayer) {
    // Only the yaw is taken, which keeps the body upright when the player is higher or lower.
    body.SetRotation(
        Lerp(body.Rotation(), Euler(0, YawOf(toTarget), 0), BODY_TURN_RATE * Time::Delta()));
    if (!_isPlayingTalkingAnim) ShuffleFeet(angleToTurn);
  }
  // talkDist is squared too: the default of 5 reaches about 2.2 units.
  if (mayLook && SqrLength(toTarget) < talkDist) {
    AddToTalkList();
  } else {
    RemoveFirst(canTalkList, this);
  }
  const bool isShopping = HubManager::instance && HubManager::instance->IsShopOpened();
  ShowPrompt(_targetPlayer->IsLocalPlayer() && !isShopping && CanTalk());
  return mayLook;
}

void NPC::ShuffleFeet(float angleToTurn) {
  constexpr float PACE = 6, TOE_PITCH = 80;
  if (!footRight || !footLeft) return;
  // No lift up to 10 degrees, then it grows until 50. At 40 degrees it is 30 / 120 = 0.25, which
  // at the peak of a step pitches the toe by 80 * 0.25 = 20 degrees and splays the foot by 2 * 40
  // * 0.25 = 20.
  const float lift = Clamp(angleToTurn - 10, 0.0f, 40.0f) / 120;
  // Sine and cosine put the feet a quarter of a cycle apart: one is at its highest while the other
  // is down.
  const float right = lift * std::abs(FastMath::Sin(PACE * Time::Now()));
  const float left = lift * std::abs(FastMath::Cos(PACE * Time::Now()));
  const float splay = 2 * angleToTurn * right;
  footRight->SetLocalPosition(footRightStartPos + VEC_UP * right);
  footRight->SetLocalRotation(Euler(TOE_PITCH * right, splay, 0));
  footLeft->SetLocalPosition(footLeftStartPos + VEC_UP * left);
  footLeft->SetLocalRotation(Euler(TOE_PITCH * left, -splay, 0));
}

void NPC::ShowPrompt(bool show) {
  if (actionHelper) actionHelper->ShowActionHelper(show);
}

void NPC::TurnHead(bool mayLook) {
  if (!head) return;
  const Quat ahead = GetObject().Rotation();
  // mayLook is true only when there is a target, so the player can be read here.
  const Quat aim = mayLook && lookAtPlayer
                       ? LookRotation(_targetPlayer->GetHeadPosition() - head->Position())
                       : ahead;
  _headLookRotation = Lerp(_headLookRotation, aim, HEAD_TURN_RATE * Time::Delta());
  // Within a tenth of a degree of straight ahead the head is left as it is. Otherwise its local
  // rotation is applied on top of the look.
  if (Angle(_headLookRotation, ahead) > 0.1f)
    head->SetRotation(_headLookRotation * head->LocalRotation());
}

void NPC::OnPlayerBounce(bool isStomp) {
  // A bounce during another is ignored; the flag falls only when the spring back is complete,
  // after 0.55 seconds, or 1.05 for a stomp.
  if (std::exchange(_isPlayingBounceAnimation, true)) return;
  const auto springBack = [this, isStomp] {
    Tweens::Scale(GetObject(), _baseScale, 0.4f)
        .SetEase(Ease::OutBounce)
        .SetDelay(isStomp ? 0.5f : 0)
        .OnComplete(this, [this] { _isPlayingBounceAnimation = false; });
  };
  // Before the new tween starts, or it would be ended with the rest.
  Tweens::Kill(GetObject());
  // Scaled from _baseScale and not from the current scale, so that repeated bounces can't change
  // the size for good.
  Tweens::Scale(GetObject(), (isStomp ? STOMPED_ON_SCALE : BOUNCED_ON_SCALE) * _baseScale, 0.15f)
      .SetEase(Ease::OutCubic)
      .OnComplete(this, springBack);
}

void NPC::SetDancing(float bpm) {
  if (!animator) return;
  animator->SetBool("dance", true);
  // One beat a second is normal speed, so 120 beats a minute play at 2.
  animator->SetSpeed(bpm / 60);
}

void NPC::PlayTalkAnimationLoop() {
  if (!animator) return;
  animator->SetBool("talking", true);
  // While this is set, AttendToTarget leaves the feet alone.
  _isPlayingTalkingAnim = true;
}

void NPC::PlayTalkAnimationEntry() {
  if (!animator) return;
  animator->SetTrigger("talking");
  _isPlayingTalkingAnim = true;
}

void NPC::StopTalkAnimation(float delayTime) {
  if (!animator) return;
  animator->SetBool("talking", false);
  // The flag falls later than the animator's, which holds the foot shuffle back for delayTime.
  QELUtils::Invoke(*this, delayTime, [this] { _isPlayingTalkingAnim = false; });
}

}  // namespace Qel
