/*
 * Blends a rotation of its own, _headRotation, toward the player and writes it to the head late in
 * the frame. OnStart and EnableHeadLook seed it from the head, so that turning starts without a
 * jump.
 */
#include "game/creatures/npcs/HeadLook.h"

#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void HeadLook::Describe(Type<HeadLook>& type) {
  type.Field("head", &HeadLook::head, Required)
      .Field("maxDistance", &HeadLook::maxDistance)
      .Field("maxAngle", &HeadLook::maxAngle)
      .Operation("EnableHeadLook", &HeadLook::EnableHeadLook);
}

void HeadLook::EnableHeadLook(bool enable) {
  _headRotation = head->Rotation();
  SetEnabled(enable);
}

void HeadLook::OnLateFrame() {
  constexpr float TURN_RATE = 6;  // the share of the way, a second
  if (!localPlayer) return;
  const Vec3 toPlayer = localPlayer->GetHeadPosition() - head->Position();
  const bool isNear = SqrLength(toPlayer) < maxDistance * maxDistance;
  if (isNear) {
    const Quat ahead = GetObject().Rotation(), look = LookRotation(toPlayer);
    // A near player beyond maxAngle makes the aim straight ahead, so the head eases back.
    _headRotation = Lerp(_headRotation, Angle(look, ahead) < maxAngle ? look : ahead,
                         TURN_RATE * Time::Delta());
    head->SetRotation(_headRotation);
  } else if (_lookedLastFrame) {
    // Once only, on the first frame that the player is out of range.
    head->SetLocalRotation({});
  }
  _lookedLastFrame = isNear;
}

}  // namespace Qel
