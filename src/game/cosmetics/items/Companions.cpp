/*
 * Keeps a balloon, a pet and a cloud near the wearer once equipping has detached them. The pet and
 * the cloud do nothing until the equip handler has stored a bear or an anchor; after that each
 * late frame sets their pose outright. The balloon stays a physics body: each step adds lift, and
 * its position is set only when it is too far off.
 */
#include "game/cosmetics/items/Companions.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Type.h"
#include "game/core/GameLayers.h"
#include "game/core/helpers/FastMath.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float BALLOON_LOST_DISTANCE = 10;  // as after a teleport
constexpr float BALLOON_RETURN_DISTANCE = 2;

constexpr Vec3 PET_START{-1, 0, -2};
constexpr float PET_FOLLOW_RATE = 10;
constexpr float PET_GROUND_REACH = 0.5f;  // up and down
constexpr float PET_HOP_SPEED = 0.1f;
constexpr float PET_RUN_SPEED = 0.5f;
constexpr float PET_HOP_PER_SPEED = 0.1f;

constexpr float CLOUD_BOB = 0.1f;

}  // namespace

void BalloonPhysics::Describe(Type<BalloonPhysics>& type) {
  type.Field("balloon", &BalloonPhysics::balloon, Required)
      .Field("floatForce", &BalloonPhysics::floatForce);
}

void BalloonPhysics::OnCosmeticEquiped(CosmeticEventData eventData) {
  const BearCosmetics* bear = eventData.bear;
  if (!bear) return;
  balloon->SetCenterOfMass(VEC_UP);
  DetachChild(balloon->GetObject());
  balloon->GetObject().SetLocalScale(VEC_ONE);
  // Counts a bear whose object lies within its own zavori as the player too. The layer below and
  // the distance check in OnStep both depend on this.
  _isPlayer = bear->IsPlayer() || (bear->zavori && bear->GetObject().IsWithin(*bear->zavori));
  if (_isPlayer) balloon->GetObject().SetLayer(LAYER_PHYSICS_WALL);
}

void BalloonPhysics::OnStep() {
  if (!balloon) return;
  const Vec3 knot = GetObject().Position();
  const Vec3 away = balloon->Position() - knot;
  // Squares are compared, so no root is needed: at 12 units, 144 exceeds 100 and the balloon goes
  // to 2 units from the knot in the same direction. Its speed is cleared, or it would carry on
  // with the old motion.
  if (_isPlayer && SqrLength(away) > Square(BALLOON_LOST_DISTANCE)) {
    balloon->SetPosition(knot + Normalized(away) * BALLOON_RETURN_DISTANCE);
    balloon->SetVelocity(VEC_ZERO);
  }
  balloon->AddForce(VEC_UP * floatForce * Time::STEP, ForceMode::Acceleration);
}

void PetFollower::Describe(Type<PetFollower>& type) {
  type.Field("petTransform", &PetFollower::petTransform, Required)
      .Field("petAnimator", &PetFollower::petAnimator, Required)
      .Field("jumpHeight", &PetFollower::jumpHeight)
      .Field("jumpSpeed", &PetFollower::jumpSpeed);
}

void PetFollower::OnCosmeticEquiped(CosmeticEventData eventData) {
  _myBear = eventData.bear;
  if (!_myBear) return;
  DetachChild(*petTransform);
  const Object& bear = _myBear->GetObject();
  _petPosition = bear.Position() + bear.TransformDirection(PET_START);
  petTransform->SetPosition(_petPosition);
  if (_myBear->IsPlayer()) _myBear->GetPlayer()->UpdateHeadLookPoints();
}

void PetFollower::OnLateFrame() {
  if (!_myBear || !petTransform) return;
  const Vec3 bear = _myBear->GetObject().Position();
  const Vec3 heading = Normalized(Horizontal(bear - _petPosition));
  // The target lies one unit short of the bear. With the pet at x 0, the bear at x 5 and a frame
  // of 0.02 seconds, the share is 0.2 and the pet moves to 0.2 * 4 = 0.8.
  _petPosition = Lerp(_petPosition, bear - heading, PET_FOLLOW_RATE * Time::Delta());
  const PlayerBearController* player = _myBear->GetPlayer();
  // What Trot returns is only shown. Ground height and hop never enter _petPosition, so they
  // cannot build up from frame to frame.
  petTransform->SetPose(player ? Trot(*player) : _petPosition, LookRotation(heading));
}

Vec3 PetFollower::Trot(const PlayerBearController& player) {
  petAnimator->SetBool("grounded", player.IsGrounded());
  if (!player.IsGrounded()) {
    _animTime = 0;
    return _petPosition;
  }

  // The ray starts 0.5 above the pet and is 1 long, so it finds ground up to 0.5 above or below.
  const auto ground = Physics::Raycast(_petPosition + VEC_UP * PET_GROUND_REACH, VEC_DOWN,
                                       2 * PET_GROUND_REACH, player.GetGroundLayers());
  const float speed = Length(player.GetCurrentVelocity());
  petAnimator->SetBool("running", speed > PET_RUN_SPEED);

  float hop = 0;
  if (jumpHeight > 0 && speed > PET_HOP_SPEED) {
    // At speed 3 the hop peaks at 0.3, from speed 5 on at the default jumpHeight of 0.5. The
    // absolute value turns both halves of the sine into hops.
    hop = std::min(jumpHeight, speed * PET_HOP_PER_SPEED) *
          std::abs(FastMath::Sin(_animTime * jumpSpeed));
    _animTime += Time::Delta();
  } else {
    _animTime = 0;
  }
  return (ground ? ground->point : _petPosition) + VEC_UP * hop;
}

void CloudHat::Describe(Type<CloudHat>& type) {
  type.Field("verticalOffset", &CloudHat::verticalOffset)
      .Field("rotationSpeed", &CloudHat::rotationSpeed);
}

void CloudHat::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (!eventData.bear) return;
  _cloud = GetObject().Child(0);
  DetachChild(*_cloud);
  _cloud->SetRotation(NO_ROTATION);
  // A player's model tumbles about; the object above it does not.
  Object& bear = eventData.bear->GetObject();
  _anchor = eventData.bear->IsPlayer() ? bear.Parent() : &bear;
}

void CloudHat::OnLateFrame() {
  if (!_anchor || !_cloud) return;
  _yaw += rotationSpeed * Time::Delta();
  // By default this swings between 2.9 and 3.1 above the anchor.
  const float height = verticalOffset + CLOUD_BOB * FastMath::Sin(Time::Now());
  _cloud->SetPose(_anchor->Position() + VEC_UP * height, Euler(0, _yaw, 0));
}

}  // namespace Qel
