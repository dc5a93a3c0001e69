#include "game/player/PlayerBearController.h"

#include "engine/world/Type.h"

namespace Qel {

class PlayerStateMachine {};
using Bear = PlayerBearController;

Bear::PlayerBearController() = default;
Bear::~PlayerBearController() = default;
void Bear::Describe(Type<Bear>& type) {
  type.Extends<PlayerControllerBase>().Field("isLocalPlayer", &Bear::isLocalPlayer);
}
void Bear::SetLocalPlayer() {
  localPlayer = this;
  isLocalPlayer = true;
}
PlayerStateType Bear::GetPlayerState() const { return PlayerStateType::Grounded; }
bool Bear::IsInWater() const { return false; }
bool Bear::IsMoving() const { return false; }
void Bear::SetActive(bool) {}
void Bear::ForceNewState(PlayerStateType) {}
void Bear::GoToDefaultState() {}
void Bear::OnCollectCoin(Coin&) {}
void Bear::OnCollectKey(int) {}
void Bear::DamagePlayer(Object*, bool, bool) {}
void Bear::HandlePlayerRevive() {}
Vec3 Bear::GetEnemyTargetPosition() const { return GetPosition(); }
void Bear::SetRotation(Quat rotation) { PlayerControllerBase::SetRotation(rotation); }
void Bear::SetSpawnPoint(const Object& spawn) { PlayerControllerBase::SetSpawnPoint(spawn); }
void Bear::ResetPosition() { PlayerControllerBase::ResetPosition(); }
void Bear::TeleportPlayer(Vec3 position) { PlayerControllerBase::TeleportPlayer(position); }
void Bear::SetAdditionalForce(Vec3) {}
void Bear::StopVelocity() {}
void Bear::EnableKinematicMotor(bool) {}
bool Bear::IsGrounded() const { return true; }
VehicleBase* Bear::GetVehicle() const { return nullptr; }
int Bear::GetVehicleSeatIndex() const { return -1; }
void Bear::SetVehicle(VehicleBase*, int) {}
bool Bear::ShouldUseVehicleInput() const { return false; }
Vec3 Bear::GetVehicleVelocity() const { return playerVelocity; }
void Bear::OnStart() {}
void Bear::OnLateFrame() {}
void Bear::OnDisable() {}
void Bear::OnDestroy() {}
void Bear::OnTriggerEnter(Collider&) {}
void Bear::OnTriggerStay(Collider&) {}
void Bear::BeforeMotorUpdate(float deltaTime) {
  PlayerControllerBase::BeforeMotorUpdate(deltaTime);
}
void Bear::OnMotorGroundHit(Collider&, Vec3, Vec3, HitStabilityReport&) {}
void Bear::UpdateMotorRotation(Quat&, float) {}
void Bear::UpdateMotorVelocity(Vec3& velocity, float) {
  velocity = Vec3(GetSmoothedMoveDirection().x, 0, GetSmoothedMoveDirection().y) * 9.0f;
}
void Bear::AfterMotorUpdate(float) {}
void Bear::InitializePlayer() {}
void Bear::OnStartLoadLevel() {}
void Bear::OnSpawnableSceneLoaded() {}
void Bear::OnPlayerLeaveGround() {}
void Bear::HandlePlayerDeath() {}
float Bear::GetRelativeCameraAngle() const { return 0; }

}  // namespace Qel
