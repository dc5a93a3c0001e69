/*
 * Three separate puzzle objects that share no state. The mouse answers a trigger once and removes
 * itself, while the gate and the plane are told a goal and move there in routines. Those routines
 * start from the height found at that moment, so a new command can take over halfway without a
 * jump.
 */
#include "game/world/puzzles/ManorPuzzles.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/levels/missions/MissionManager.h"

namespace Qel {

// The mouse

void MouseKey::Describe(Type<MouseKey>& type) {
  type.Field("bottleCap", &MouseKey::bottleCap, Required)
      .Field("handKey", &MouseKey::handKey)
      .Field("realKey", &MouseKey::realKey);
}

void MouseKey::OnTriggerEnter(Collider& other) {
  // The cap may be a body whose collider sits on a child.
  const Rigidbody* body = other.AttachedBody();
  const Object* entering = body ? &body->GetObject() : &other.GetObject();
  if (entering != bottleCap.Get() && &other.GetObject() != bottleCap.Get()) return;
  if (handKey) Destroy(*handKey);
  // The real key is lifted from its own waiting place, so that place has to lie REAL_KEY_RISE
  // below where it should appear.
  if (realKey) realKey->SetPosition(realKey->Position() + VEC_UP * REAL_KEY_RISE);
  // Removing the mouse's own object also removes this trigger, so a later entry cannot lift the
  // key again.
  Destroy(GetObject());
}

// The sewer gate

void SewerGate::Describe(Type<SewerGate>& type) {
  type.Field("startMovementSoundLoop", &SewerGate::startMovementSoundLoop)
      .Field("stopMovementSoundLoop", &SewerGate::stopMovementSoundLoop)
      .Field("impactSoundEvent", &SewerGate::impactSoundEvent)
      .Operation("TriggerGateAnim", &SewerGate::TriggerGateAnim);
}

void SewerGate::TriggerGateAnim(bool open) {
  // An interrupted Move posts no stop sound and leaves _isMoving set, so the loop that is already
  // playing carries on and is not started a second time.
  StopAllRoutines();
  if (!_isMoving) Audio::Post(startMovementSoundLoop, GetObject());
  _isMoving = true;
  StartRoutine(Move(open ? OPEN_POSITION_Y : CLOSE_POSITION_Y));
}

Routine SewerGate::Move(float targetHeight) {
  Object& gate = GetObject();
  while (true) {
    Vec3 place = gate.LocalPosition();
    const float step = SPEED * Time::Delta();
    // Less than one step is left, so the loop ends and the exact height is set below. Stepping on
    // would overshoot and swing around the goal. The full way of 6.5 units takes about 1.6
    // seconds.
    if (std::abs(targetHeight - place.y) <= step) break;
    place.y += targetHeight > place.y ? step : -step;
    gate.SetLocalPosition(place);
    co_await NextFrame();
  }
  Vec3 place = gate.LocalPosition();
  place.y = targetHeight;
  gate.SetLocalPosition(place);
  Audio::Post(stopMovementSoundLoop, gate);
  Audio::Post(impactSoundEvent, gate);
  _isMoving = false;
}

// The puzzle plane

void PuzzlePlane::Describe(Type<PuzzlePlane>& type) {
  type.Operation("PuzzleLever1", &PuzzlePlane::PuzzleLever1)
      .Operation("PuzzleLever2", &PuzzlePlane::PuzzleLever2)
      .Operation("PuzzleLever3", &PuzzlePlane::PuzzleLever3);
}

// With all levers off, pieces 3 and 4 stand up and 0, 1, 2 and 5 lie down. While a mission runs
// these calls do nothing, and the pieces stay as placed.
void PuzzlePlane::OnStart() {
  PuzzleLever1(false);
  PuzzleLever2(false);
  PuzzleLever3(false);
}

// No piece belongs to two levers, so one lever never interrupts another's movement.
void PuzzlePlane::PuzzleLever1(bool active) { MoveTwo(active, {1, false}, {4, true}); }
void PuzzlePlane::PuzzleLever2(bool active) { MoveTwo(active, {0, false}, {3, true}); }
void PuzzlePlane::PuzzleLever3(bool active) { MoveTwo(active, {2, false}, {5, false}); }

void PuzzlePlane::MoveTwo(bool active, Drive first, Drive second) {
  if (MissionManager::IsMissionRunning()) return;
  for (const Drive& drive : {first, second}) {
    // An inverse piece goes against its lever: active lifts a normal piece and lowers an inverse
    // one.
    const bool up = active != drive.isInverse;
    _moves[drive.piece].Stop();
    _moves[drive.piece] =
        StartRoutine(MovePiece(drive.piece, up ? POSITION_Y_UP : POSITION_Y_DOWN));
  }
}

Routine PuzzlePlane::MovePiece(int piece, float targetHeight) {
  Object& part = GetObject().Child(piece);
  for (float elapsed = 0; elapsed < MOVEMENT_DURATION; elapsed += Time::Delta()) {
    Vec3 place = part.LocalPosition();
    // Covers a share of what is left, so the piece slows as it nears the goal. The clamp matters
    // for frames longer than 0.125 seconds, where the share would pass 1 and overshoot.
    place.y +=
        (targetHeight - place.y) * std::clamp(Time::Delta() * PUZZLE_PIECE_SPEED, 0.0f, 1.0f);
    part.SetLocalPosition(place);
    co_await NextFrame();
  }
  // The easing only approaches its goal: at 60 frames a second about 1% of the way is left after
  // the half second, and this closes it.
  Vec3 place = part.LocalPosition();
  place.y = targetHeight;
  part.SetLocalPosition(place);
}

}  // namespace Qel
