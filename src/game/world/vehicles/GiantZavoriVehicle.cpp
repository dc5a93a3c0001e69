/*
 * Seats a bear on a giant Zavori and keeps the bear's look in step with it. Boarding hides the
 * bear's own Zavori and dresses the giant in the bear's Zavori skin. From then on each animation
 * update pins the bear to its seat anchor and picks its pose from what the giant's controller is
 * doing. Leaving shows the bear's own Zavori again.
 */
#include "game/world/vehicles/GiantZavoriVehicle.h"

#include "engine/world/Type.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/ZavoriAnimController.h"
#include "game/player/ride/PlayerZavoriController.h"

namespace Qel {
namespace {

constexpr float RIDER_FADE = 0.2f;

}  // namespace

void GiantZavoriVehicle::Describe(Type<GiantZavoriVehicle>& type) {
  using Self = GiantZavoriVehicle;
  type.Extends<VehicleBase>()
      .Field("zavoriController", &Self::zavoriController, Required)
      .Field("cosmeticsController", &Self::cosmeticsController)
      .Field("bearIdleAnimation", &Self::bearIdleAnimation)
      .Field("bearDashAnimation", &Self::bearDashAnimation)
      .Field("bearAttackAnimation", &Self::bearAttackAnimation);
}

void GiantZavoriVehicle::HandlePlayerEnterVehicle(PlayerBearController& rider, int seat) {
  VehicleBase::HandlePlayerEnterVehicle(rider, seat);
  rider.animController->PlayAnim(bearIdleAnimation, false);
  rider.zavoriAnimController->HideZavori(true);
  if (cosmeticsController) WearSkinOf(rider);
}

void GiantZavoriVehicle::WearSkinOf(const PlayerBearController& rider) {
  // Everything but the Zavori skin is dropped from this local list, so a bear without such a skin
  // hands the giant an empty outfit.
  Outfit outfit = rider.cosmeticsController->GetAllEquippedItems();
  std::erase_if(outfit, [](const CosmeticWithLevelV2& item) {
    return item.data->slot != CosmeticDataV2::Slot::ZavoriSkin;
  });
  cosmeticsController->SetOutfit(outfit);
}

void GiantZavoriVehicle::HandlePlayerAnimationUpdate(PlayerBearController& rider, int seat) {
  const Object& anchor = *playerAnchors.at(seat);
  rider.GetObject().SetPose(anchor.Position(), anchor.Rotation());
  // Dashing is tested first, so a giant that dashes and attacks at once shows the dash pose.
  const std::string& pose = zavoriController->IsDashing()     ? bearDashAnimation
                            : zavoriController->IsAttacking() ? bearAttackAnimation
                                                              : bearIdleAnimation;
  rider.animController->PlayAnimSmooth(pose, RIDER_FADE);
}

void GiantZavoriVehicle::HandlePlayerExitVehicle(PlayerBearController& rider, int seat) {
  VehicleBase::HandlePlayerExitVehicle(rider, seat);
  // Only a rider who leaves seat 0 switches the giant off.
  if (seat == 0) zavoriController->DisableZavori();
  rider.zavoriAnimController->HideZavori(false);
}

void GiantZavoriVehicle::OverrideBearAnchor(const Object* newAnchor) {
  // Only the first seat moves, and only its local position is taken over, so it keeps its own
  // rotation. A null anchor or a missing seat changes nothing.
  if (!newAnchor || playerAnchors.empty() || !playerAnchors.front()) return;
  playerAnchors.front()->SetLocalPosition(newAnchor->LocalPosition());
}

}  // namespace Qel
