/*
 * Joins the parts of a player bear: state machine, animation, sound, attack, cosmetics, keys and
 * emotes. Calls from the world arrive here, and several of them fill in the data of a state before
 * switching the state machine to it, so that the state finds its data on entry. InitializePlayer
 * gives the parts their owner and so has to come before their use. One localPlayer serves all
 * bears: SetLocalPlayer takes it over and OnDisable lets it go.
 */
#include "game/player/PlayerBearController.h"

#include "engine/base/Log.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameLayers.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/emotes/EmoteBehaviour.h"
#include "game/cosmetics/emotes/EmoteData.h"
#include "game/cosmetics/emotes/EmoteManager.h"
#include "game/cosmetics/emotes/PropHuntObject.h"
#include "game/creatures/npcs/NPC.h"
#include "game/menus/hud/OxygenMeterUI.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/looks/CharacterRenderersController.h"
#include "game/player/looks/CharacterShadow.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerEmoteBubbleController.h"
#include "game/player/looks/PlayerLookPoint.h"
#include "game/player/looks/PlayerSoundController.h"
#include "game/player/looks/ZavoriAnimController.h"
#include "game/player/states/PlayerStateBase.h"
#include "game/player/states/action/PlayerStateStomp.h"
#include "game/player/states/basic/PlayerStateGrounded.h"
#include "game/player/states/basic/PlayerStateInAir.h"
#include "game/player/states/hurt/PlayerStateKnock.h"
#include "game/player/states/special/PlayerStateEmoteLoop.h"
#include "game/player/states/special/PlayerStateVehicle.h"
#include "game/player/states/traversal/PlayerStateClimb.h"
#include "game/player/states/traversal/PlayerStateSwimSurface.h"
#include "game/player/states/traversal/PlayerStateSwimUnderwater.h"
#include "game/world/collectibles/KeysManager.h"
#include "game/world/physics/GrabbableObject.h"
#include "game/world/vehicles/CarVehicleBase.h"

namespace Qel {

using State = PlayerStateType;

PlayerBearController::PlayerBearController()
    : _stateMachine(std::make_unique<PlayerStateMachine>(*this)) {}
// Defined here, where the state machine's type is complete, because unique_ptr needs the whole
// type to delete it.
PlayerBearController::~PlayerBearController() = default;

void PlayerBearController::Describe(Type<PlayerBearController>& type) {
  using Bear = PlayerBearController;
  // The shadow and the cold breath are not required, so each use of them checks for null first.
  // The required parts are used without a check.
  type.Extends<PlayerControllerBase>()
      .Field("isLocalPlayer", &Bear::isLocalPlayer)
      .Field("animController", &Bear::animController, Required)
      .Field("sfxController", &Bear::sfxController, Required)
      .Field("cosmeticsController", &Bear::cosmeticsController, Required)
      .Field("attackController", &Bear::attackController, Required)
      .Field("zavoriAnimController", &Bear::zavoriAnimController, Required)
      .Field("keysManager", &Bear::keysManager, Required)
      .Field("shadow", &Bear::shadow)
      .Field("coldBreathVFX", &Bear::coldBreathVFX)
      .Field("emoteBubbleController", &Bear::emoteBubbleController, Required)
      .Field("networkPlayerController", &Bear::networkPlayerController)
      .Field("ghostRoot", &Bear::ghostRoot, Required)
      .Field("ghostHeadTransform", &Bear::ghostHeadTransform, Required)
      .Field("knockCheckLayers", &Bear::knockCheckLayers, Required);
}

// Life

void PlayerBearController::InitializePlayer() {
  PlayerControllerBase::InitializePlayer();
  // A bear marked as local takes the place only while it is free. A later change has to go through
  // SetLocalPlayer itself.
  if (isLocalPlayer && !localPlayer) SetLocalPlayer();
  animController->SetPlayer(*this);
  attackController->SetOwner(*this);
  cosmeticsController->SetPlayer(*this);
  sfxController->SetOwner(*this);
  keysManager->SetOwner(*this);
  cosmeticsController->onEquipmentChanged.Subscribe(
      characterRenderersController.Get(), &CharacterRenderersController::HandleCosmeticsChange);
}

void PlayerBearController::SetLocalPlayer() {
  PlayerBearController* previous = localPlayer;
  if (previous == this) return;
  if (previous) previous->isLocalPlayer = false;
  localPlayer = this;
  isLocalPlayer = true;
  // A networked bear learns that it is the local one only after it was initialised.
  sfxController->SetOwner(*this);
  // Raised last, so that listeners find localPlayer and both flags already changed. The previous
  // player is null when there was none.
  OnLocalPlayerChanged.Raise(previous, this);
}

void PlayerBearController::OnStart() {
  attackController->EnableAttackHitbox(false);
  if (shadow) shadow->SetCharacter(GetObject(), GetGroundLayers());
  UpdateHeadLookPoints();
}

void PlayerBearController::OnStartLoadLevel() {
  PlayerControllerBase::OnStartLoadLevel();
  _stateMachine->GoToState(State::Inactive);
  // The shadow stands on its own, and would be left behind.
  if (shadow) shadow->GetObject().SetParent(&GetObject());
}

// Clears what the last level may have left on the bear: ignored collisions, an open hitbox,
// collected keys and a forced dive with its invulnerability. A bear that is still diving goes to
// the air state.
void PlayerBearController::OnSpawnableSceneLoaded() {
  ignoreAllCollisions = false;
  attackController->EnableAttackHitbox(false);
  animController->PlayAnim("idle", true);
  keysManager->Reset();
  EnableForcedDive(false, false);
  // The last scene's went with it.
  UpdateHeadLookPoints();
  if (coldBreathVFX) coldBreathVFX->SetActive(game && game->isColdLevel);
}

void PlayerBearController::OnDisable() {
  // The vehicle is told while the seat is still known, so that it does not keep a passenger who is
  // switched off.
  if (VehicleBase* vehicle = IsInVehicle() ? GetVehicle() : nullptr)
    vehicle->HandlePlayerExitVehicle(*this, GetVehicleSeatIndex());
  if (localPlayer == this) localPlayer = nullptr;
}

void PlayerBearController::OnDestroy() {
  if (game) game->RemovePlayerFromActiveList(*this);
}

void PlayerBearController::OnLateFrame() {
  _stateMachine->GetCurrentState().OnAnimationUpdate();
  // Only the local bear hides when the camera comes too close; the others are left as they are.
  if (isLocalPlayer) UpdateVisibility();
}

// It acts only on a change, which leaves the renderers to a blink while one runs.
void PlayerBearController::UpdateVisibility() {
  const bool isTooClose =
      cameraManager && cameraManager->playerCameraController->IsPlayerTooClose();
  const bool show = !isTooClose && !IsInState(State::PropHunt) && !isInvulnerabilityBlinking;
  // When a blink begins, show turns false and the renderers are switched off once. Until show
  // changes again nothing here touches them, and when the blink ends they come back, unless the
  // camera is too close or the bear is disguised.
  if (std::exchange(_shouldCameraRenderPlayer, show) != show)
    characterRenderersController->EnablePlayerRenderers(show);
}

// State

State PlayerBearController::GetPlayerState() const { return _stateMachine->GetCurrentStateType(); }
bool PlayerBearController::IsInWater() const {
  return IsInState(State::SwimSurface) || IsInState(State::SwimUnderwater);
}
bool PlayerBearController::IsHiding() const {
  return IsInState(State::PropHunt) || IsInState(State::Hiding);
}
// This asks about the stick and not the speed: a bear that is pushed along without input is not
// moving, and one that runs against a wall is.
bool PlayerBearController::IsMoving() const {
  return IsActive() && !QELUtils::IsNearZero(inputController.GetStickDirection());
}

void PlayerBearController::SetActive(bool newActiveState) {
  // Without this, activating an active bear would throw it out of whatever state it is in.
  if (newActiveState == IsActive()) return;
  if (newActiveState) return GoToDefaultState();
  _stateMachine->GoToState(State::Inactive);
}

void PlayerBearController::ForceNewState(State state) {
  const int id = static_cast<int>(state);
  // An enum can hold a number that names no state; such a value is dropped and the state stays.
  if (id >= 0 && id < PLAYER_STATE_COUNT) _stateMachine->GoToState(state);
}

void PlayerBearController::GoToDefaultState() { _stateMachine->GoToNextAppropriateState(); }

// The state machine keeps its state. Animation and motor stop together, and the same call with
// false starts both again.
void PlayerBearController::FreezePlayer(bool freeze) {
  _isFrozen = freeze;
  animController->FreezeAnimator(freeze);
  animController->SetEnabled(!freeze);
  EnableKinematicMotor(!freeze);
}

// What the world does to it

void PlayerBearController::EnableForcedDive(bool enable, bool makePlayerInvulnerable) {
  // Set before the state changes, so that the states see the new value as they are left and
  // entered.
  isDiveForced = enable;
  // Invulnerability is set either way: ending the dive always takes it away, and so does forcing
  // one without asking for it.
  SetInvulnerable(enable && makePlayerInvulnerable);
  // Only a mismatch changes the state. Forcing a dive on a diving bear lets it go on, and ending
  // one leaves a bear that is not diving, such as one on the ground, where it is.
  if (enable != IsDiving()) _stateMachine->GoToState(enable ? State::Dive : State::InAir);
}

void PlayerBearController::OnFiredByCannon(Vec3 fireForce) {
  SetAdditionalForce(fireForce);
  _stateMachine->GoToState(State::Fired);
}

bool PlayerBearController::CanUseJumpPad() const {
  return _stateMachine->inAirState.CanUseJumpPad();
}

void PlayerBearController::OnJumpPadEnter(Vec3 direction) {
  // The stomp has to land while it is still the current state. The pad's push comes after the air
  // state is entered, so that nothing done on entry can undo it.
  if (IsStomping()) _stateMachine->stompState.OnStompImpact();
  GoToAir();
  _stateMachine->inAirState.OnJumpPad(direction);
}

void PlayerBearController::OnPlayerBounceOnSurface() {
  _lastBounceTime = Time::StepTime();
  _stateMachine->GetCurrentState().OnPlayerBounceOnSurface();
}

void PlayerBearController::OnOtherPlayerBounced(bool isStomp) {
  if (!animController->root) return;
  // The parent is scaled and not the root itself, which leaves the root's own scale to the
  // animation. The root must therefore have a parent.
  Object& holder = *animController->root->Parent();
  // A second bounce within the 0.55 seconds of squash and return starts from the scale reached so
  // far, and does not fight the first.
  Tweens::Kill(holder);
  Tweens::Scale(holder, isStomp ? NPC::STOMPED_ON_SCALE : NPC::BOUNCED_ON_SCALE, 0.15f)
      .SetEase(Ease::OutCubic)
      .OnComplete(&holder,
                  [&holder] { Tweens::Scale(holder, VEC_ONE, 0.4f).SetEase(Ease::OutBounce); });
}

void PlayerBearController::ForceKnockPlayer(Vec3 attackOrigin) {
  // The normal points from the attack to the bear: hit from (1, 0, 0) while standing at (3, 0, 0),
  // it is (1, 0, 0).
  _stateMachine->knockState.SetHitNormal(Normalized(GetPosition() - attackOrigin));
  _stateMachine->GoToState(State::Knock);
}

void PlayerBearController::SetClimbableObject(Climbable* climbable) {
  _stateMachine->climbState.SetClimbableObject(climbable);
}

void PlayerBearController::SetWaterObject(WaterController* water) {
  _stateMachine->swimSurfaceState.SetWater(water);
}

void PlayerBearController::SetGrabbedObject(GrabbableObject* obj) {
  if (!isLocalPlayer) return;
  // What is held is let go first, even if the new object turns out not to be grabbable; null just
  // drops it. The field is emptied before the call, so that a call back into here finds nothing to
  // release again.
  if (GrabbableObject* held = std::exchange(_grabbedObject, nullptr))
    held->TrySetGrabbingPlayer(nullptr);
  if (!obj || !obj->CanBeGrabbed()) return;
  obj->TrySetGrabbingPlayer(this);
  attackController->EnableAttackHitbox(false);
  _grabbedObject = obj;
}

void PlayerBearController::OnCollectCoin(Coin&) {
  constexpr float COIN_OXYGEN = 5;  // seconds
  if (!IsInState(State::SwimUnderwater)) return;
  _stateMachine->swimUnderwaterState.RefillOxygenAmount(COIN_OXYGEN);
  // Every bear gets the air, but the meter on the screen belongs to the local one.
  if (isLocalPlayer && game && game->oxygenMeter) game->oxygenMeter->PlayOxygenFX();
}

void PlayerBearController::OnCollectKey(int keyId) { keysManager->AddKey(keyId); }

void PlayerBearController::OnOpenedCage() {
  StopVelocity();
  SetInvulnerable(true);
  GoToDefaultState();
  ResetSkin(cosmeticsController->GetObject());
}

void PlayerBearController::PlayArcadeAnimation() { animController->PlayAnim("enter_arcade", true); }

// Vehicles

VehicleBase* PlayerBearController::GetVehicle() const {
  return _stateMachine->vehicleState.GetVehicle();
}
int PlayerBearController::GetVehicleSeatIndex() const {
  return _stateMachine->vehicleState.GetSeatIndex();
}

void PlayerBearController::SetVehicle(VehicleBase* newVehicle, int seatIndex) {
  // Null means getting out: the bear goes to whichever state fits where it is now.
  if (!newVehicle) return GoToDefaultState();
  Log::Info("Placing player {0} in seat {1}", GetObject().Name(), seatIndex);
  _stateMachine->vehicleState.SetVehicle(newVehicle, seatIndex);
  _stateMachine->GoToState(State::Vehicle);
}

bool PlayerBearController::ShouldUseVehicleInput() const {
  return IsInVehicle() && _stateMachine->vehicleState.ShouldUseVehicleTouchInput();
}

Vec3 PlayerBearController::GetVehicleVelocity() const {
  // Only a car reports a speed of its own. On foot or in another vehicle the cast gives null, and
  // the bear's own velocity serves.
  const auto* car = dynamic_cast<const CarVehicleBase*>(GetVehicle());
  return car ? car->GetCarVelocity() : playerVelocity;
}

Vec3 PlayerBearController::GetEnemyTargetPosition() const {
  constexpr float GIANT_SEAT_HEIGHT = 6;
  const bool isOnGiant =
      _stateMachine->vehicleState.GetCurrentVehicleType() == VehicleBase::VehicleType::GiantZavori;
  // On the giant the target lies 6 lower along the bear's up axis, so enemies aim at the mount and
  // not over it at the rider: a rider at height 10 is targeted at 4.
  return GetPosition() - GetObject().Up() * (isOnGiant ? GIANT_SEAT_HEIGHT : 0);
}

// Emotes

void PlayerBearController::PlayEmote(EmoteName emoteName, uint8_t randomSeed,
                                     bool useNetworkMachineRestriction) {
  // Listeners hear of the emote before its data is loaded, and so even when the loading fails.
  OnPlayEmote.Raise(emoteName, randomSeed);
  // State and speed are read inside the callback, since the bear may have moved on by the time the
  // data arrives. Without data the bubble closes and nothing plays.
  EmoteManager::LoadEmoteData(emoteName, this, [=, this](const EmoteData* data) {
    if (!data) return emoteBubbleController->CloseBubble();
    emoteBubbleController->DisplayEmoteBubble(*data);
    const bool changesDisguise = IsInState(State::PropHunt) && emoteName == EmoteName::PropHunt;
    // The bubble shows in any state, but the body performs only when the bear stands still and is
    // grounded or inactive. A disguised bear may also perform the prop hunt emote, to change its
    // disguise.
    const bool isAtEase = IsInState(State::Grounded) || !IsActive() || changesDisguise;
    if (isAtEase && QELUtils::IsNearZero(playerVelocity))
      PerformEmote(*data, randomSeed, useNetworkMachineRestriction);
    zavoriAnimController->PlayEmote(*data);
  });
}

void PlayerBearController::PerformEmote(const EmoteData& data, uint8_t randomSeed,
                                        bool useNetworkMachineRestriction) {
  _stateMachine->groundedState.ResetIdleAnimationTimers();
  animController->PlayEmote(data);
  if (data.emoteBehaviourTemplate) {
    Object& behaviour = Instantiate(*data.emoteBehaviourTemplate, GetPosition(),
                                    GetObject().Rotation(), &GetObject());
    // It takes both the caller's wish and a restriction in the data. The effect is then still
    // created but never given a player, while animation and sound play as usual.
    const bool isRestricted =
        useNetworkMachineRestriction &&
        data.networkMachineRestriction != EmoteData::NetworkMachineRestriction::None;
    EmoteBehaviour& effect = behaviour.Require<EmoteBehaviour>();
    if (isRestricted) {
      effect.ExpireWithoutEffect();
    } else {
      effect.SetPlayer(*this, randomSeed);
    }
  }
  sfxController->PostEvent(data.emoteSoundEvent);
}

void PlayerBearController::EnterPropHuntState(const PropHuntObject& propTemplate,
                                              const Object* transformationFx) {
  constexpr float FX_LIFETIME = 2;
  Object& self = GetObject();
  // A bear that is disguised already changes its prop, and the old one would otherwise stay
  // attached to it.
  if (currentPropHuntObject) Destroy(currentPropHuntObject->GetObject());
  Log::Info("New prop hunt object: {}", propTemplate.GetObject().Name());
  currentPropHuntObject = Instantiate(propTemplate, GetPosition(), self.Rotation(), &self);
  Object& prop = currentPropHuntObject->GetObject();
  // The prop's own scale is read before the tween begins, so it grows from almost nothing to the
  // size its template has.
  Tweens::Scale(prop, prop.LocalScale(), 0.5f).From(VEC_ONE * 0.01f).SetEase(Ease::OutBack);
  if (transformationFx)
    Destroy(Instantiate(*transformationFx, GetPosition(), transformationFx->Rotation(), &self),
            FX_LIFETIME);
  _stateMachine->GoToState(State::PropHunt);
}

void PlayerBearController::SetEmoteLoop(float moveSpeed, Vec3 cameraDistance) {
  _stateMachine->emoteLoopState.SetEmoteLoopData(moveSpeed, cameraDistance);
  _stateMachine->GoToState(State::EmoteLoop);
}

/// Those that are switched off now are kept too: each is asked whether it is on when it is wanted.
void PlayerBearController::UpdateHeadLookPoints() {
  const std::vector<PlayerLookPoint*> points = FindAll<PlayerLookPoint>(Inactive::Include);
  // The list is replaced as a whole, so a point created later is not known until the next call.
  _headLookPoints.assign(points.begin(), points.end());
}

}  // namespace Qel
