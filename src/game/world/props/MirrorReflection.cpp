/*
 * Poses a clone of the local player's bear on the far side of the mirror in each late frame while
 * that player is in the trigger. The first entry records where the clone stood, and each exit puts
 * it back there. A vampire outfit has the clone's renderers switched off shortly after that first
 * entry.
 */
#include "game/world/props/MirrorReflection.h"

#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/save/SaveGame.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float DRESSING_TIME = 1;  // seconds until the clone's items have loaded
constexpr int AFTER_THE_BEAR = 1000;

bool IsVampire(const Outfit& outfit) {
  return std::ranges::any_of(outfit, [](const CosmeticWithLevelV2& item) {
    return item.data && item.data->name == "VampireHead";
  });
}

void CopyLocalPose(const Object& from, Object& to) {
  to.SetLocalPosition(from.LocalPosition());
  to.SetLocalRotation(from.LocalRotation());
}

void CopyBones(const Object& fromAnchor, Object& toAnchor) {
  const Object& fromRoot = fromAnchor.Child(0);
  Object& toRoot = toAnchor.Child(0);
  CopyLocalPose(fromAnchor, toAnchor);
  CopyLocalPose(fromRoot, toRoot);
  // Only direct children of the root are copied, paired by index; the smaller count keeps the loop
  // in range when the two differ.
  for (int bone = 0; bone < std::min(fromRoot.ChildCount(), toRoot.ChildCount()); ++bone) {
    CopyLocalPose(fromRoot.Child(bone), toRoot.Child(bone));
  }
}

}  // namespace

void MirrorReflection::Describe(Type<MirrorReflection>& type) {
  type.Extends<PlayerTrigger>().Order(AFTER_THE_BEAR);
}

void MirrorReflection::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  // The local check comes first, so another player's entry does not use up the one-time setup.
  if (!enteringPlayer.IsLocalPlayer() || std::exchange(_isInitialized, true)) return;
  _startPosition = CloneBear().Position();
  if (IsVampire(gameSaveData().GetPlayerOutfit())) {
    QELUtils::Invoke(*this, DRESSING_TIME, [this] { HideReflection(); });
  }
}

void MirrorReflection::OnPlayerExit(PlayerControllerBase* exitingPlayer) {
  if (exitingPlayer && exitingPlayer->IsLocalPlayer()) CloneBear().SetPosition(_startPosition);
}

void MirrorReflection::HideReflection() {
  for (Renderer* part : CloneBear().GetAllInChildren<Renderer>()) part->SetEnabled(false);
}

void MirrorReflection::OnLateFrame() {
  if (!IsLocalPlayerInTrigger()) return;
  const Object& player = localPlayer->GetObject();
  Vec3 position = player.Position();
  // Reflects across the mirror's plane: with the mirror at z 10 and the player at z 7, the clone
  // stands at 13. The yaw below turns to match, 30 degrees becoming 150.
  position.z = 2 * GetObject().Position().z - position.z;
  CloneBear().SetPose(position, Euler(0, 180 - YawOf(player.Forward()), 0));
  CopyBones(localPlayer->cosmeticsController->GetObject(), CloneBear().Child(0));
}

}  // namespace Qel
