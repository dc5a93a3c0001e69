/*
 * Turns the ghost to the bear each frame while its reference renderer is visible, and moves it
 * once nothing blocks the camera's line to its eyes. OnFrame starts Vanish, which plays the sound,
 * shakes the ghost and ends in SelectRandomPosition. The teleporting flag spans that whole
 * routine.
 */
#include "game/levels/backrooms/BackroomsGhost.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"
#include "game/sound/AudioManager.h"

namespace Qel {
namespace {

constexpr float SHAKE_STRENGTH = 1;
constexpr int SHAKE_VIBRATO = 50;

}  // namespace

void BackroomsGhost::Describe(Type<BackroomsGhost>& type) {
  using Self = BackroomsGhost;
  type.Field("teleportPositions", &Self::teleportPositions, Required)
      .Field("visiblityMask", &Self::visiblityMask)
      .Field("referenceRenderer", &Self::referenceRenderer, Required)
      .Field("ghostSoundEvent", &Self::ghostSoundEvent)
      .Operation("SelectRandomPosition", &Self::SelectRandomPosition);
}

void BackroomsGhost::OnStart() { SelectRandomPosition(); }

void BackroomsGhost::OnFrame() {
  if (!referenceRenderer->IsVisible() || !localPlayer) return;
  FacePlayer();
  // With nowhere else to go it only watches.
  if (_isTeleporting || teleportPositions->ChildCount() < 2 || !IsSeen()) return;
  // Set before the routine starts, so that later frames don't start another; SelectRandomPosition
  // clears it.
  _isTeleporting = true;
  StartRoutine(Vanish());
}

void BackroomsGhost::FacePlayer() {
  const Vec3 toPlayer = Horizontal(localPlayer->GetPosition() - GetObject().Position());
  // With the bear straight above or below there is no direction to turn to, so the ghost keeps its
  // last one.
  if (SqrLength(toPlayer) > FLOAT_EPSILON) GetObject().SetRotation(LookRotation(toPlayer));
}

bool BackroomsGhost::IsSeen() const {
  const Camera* camera = Camera::Main();
  if (!camera) return false;
  const Vec3 eyes = GetObject().Position() + VEC_UP * EYE_HEIGHT;
  return !Physics::Linecast(camera->GetObject().Position(), eyes, visiblityMask);
}

Routine BackroomsGhost::Vanish() {
  if (audioManager) audioManager->Create2DSoundEvent(ghostSoundEvent);
  co_await Seconds(SHAKE_DELAY);
  Tweens::Shake(GetObject(), Tweens::PosePart::Position, Vec3(SHAKE_STRENGTH), SHAKE_DURATION,
                SHAKE_VIBRATO);
  co_await Seconds(SHAKE_DURATION);
  // The shake would put it back where it stood.
  Tweens::Kill(GetObject());
  SelectRandomPosition();
}

void BackroomsGhost::SelectRandomPosition() {
  const int count = teleportPositions->ChildCount();
  // The redraw below ends only if there is a place other than the current one. As the current
  // place begins as 0, the first draw in OnStart never picks child 0.
  if (count >= 2) {
    int next = _currentPosition;
    while (next == _currentPosition) next = Chance().Range(0, count);
    GetObject().SetPosition(teleportPositions->Child(next).Position());
    _currentPosition = next;
  }
  _isTeleporting = false;
}

}  // namespace Qel
