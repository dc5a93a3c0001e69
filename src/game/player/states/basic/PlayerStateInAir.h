// Rising and falling under full control, with the double jump and every kind of bounce. The other
// airborne states borrow their movement and their probes from here.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateInAir : public PlayerStateBase {
 public:
  static constexpr float PLAYER_GRAVITY = 25;
  static constexpr float MAX_VERTCAL_SPEED = 40;
  /// For this long after a bounce, bouncy surfaces are no ground.
  static constexpr float BOUNCY_WALK_COOLDOWN = 0.25f;

  using PlayerStateBase::PlayerStateBase;

  /// A vertical speed, one step of falling later.
  static float ApplyGravity(float verticalSpeed, float deltaTime) {
    return std::max(verticalSpeed - PLAYER_GRAVITY * deltaTime, -MAX_VERTCAL_SPEED);
  }
  static bool IsTerminalSpeed(float verticalSpeed);

  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
  void UpdateDesiredVelocity(Vec3& velocity, float deltaTime) override;
  void OnPlayerBounceOnSurface() override;

  void AllowDoubleJump(bool allow) { _canDoubleJump = allow; }
  /// Gives back both the double jump and the attack.
  void RestoreAirMoves();
  bool CanDoubleJump() const { return _canDoubleJump && TickTime() >= _nextDoubleJumpTime; }
  void DoDoubleJump();
  void DoDoubleJump(float verticalForce);
  void DoDiveDoubleJump(bool jumpingFromGround);

  bool CanUseJumpPad() const;
  void OnJumpPad(Vec3 jumpPadDirection);
  void DoBounceOnCharacter(float bounceFactor);
  /// The bare bounce off a surface: the fall is turned upward, and the double jump is back.
  void Rebound();

  bool DoesPlayerHitCeiling() const;
  /// Bounces off a character underfoot, and slides off anything else that is no ground.
  void ScanUnstableGroundBellowPlayer(Vec3& currentVelocity);
  void LookForBouncySurface() const;

 private:
  void Jump();
  bool TryAirMove(float deltaTime);
  bool ShouldFallingAnimationPlay() const;
  void UpdateFallingAnimation() const;

  bool _canDoubleJump = false;
  float _nextDoubleJumpTime = 0;
  float _lastCharacterBounceTime = -INFINITE;
  float _lastJumpPadUseTime = -INFINITE;
};

}  // namespace Qel
