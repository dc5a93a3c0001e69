/*
 * Keeps the true pose of a stepped body apart from the blend that its object shows. Show writes
 * the blend and Remember notes how it reads back; Adopt compares the object with that note and
 * takes a difference for a move by other code. Whatever writes to the object here must therefore
 * end with a fresh note, or the body would adopt its own blend.
 */
#include "engine/physics/SteppedPose.h"

#include "engine/base/Log.h"
#include "engine/world/Object.h"

namespace Qel {
namespace {

RigidPose LocalPose(const Object& object) {
  return {object.LocalPosition(), object.LocalRotation()};
}

}  // namespace

RigidPose RigidPose::Of(const Object& object) { return {object.Position(), object.Rotation()}; }

bool CheckFinite(const Referable& user, bool isFinite, const char* what) {
  if (!isFinite) Log::Error("{}: refused a {} that is not finite", user.LogName(), what);
  return isFinite;
}

void SteppedPose::Reset(const Object& object) {
  const RigidPose shown = RigidPose::Of(object);
  if (CheckFinite(object, IsFinite(shown.position) && IsFinite(shown.rotation), "pose")) {
    current = shown;
  }
  previous = _written = current;
  Remember(object);
}

bool SteppedPose::Adopt(const Object& object) {
  if (!MayHaveMoved()) return false;
  const RigidPose shown = RigidPose::Of(object);
  if (shown == _readBack) {
    _hasMoved = false;  // as it was, and as just read, so that the next move is heard of again
    return false;
  }
  if (!CheckFinite(object, IsFinite(shown.position) && IsFinite(shown.rotation), "pose")) {
    return false;
  }

  if (LocalPose(object) == _local) {
    // Only a parent has moved, and takes the journey under way along with it.
    const Quat turn = shown.rotation * Inverse(_readBack.rotation);
    // Shown at x 4 on its way from 0 to 10, an object whose parent shifts it to 104 now travels
    // from 100 to 110.
    for (RigidPose* pose : {&previous, &current}) {
      *pose = {shown.position + turn * (pose->position - _written.position),
               Normalized(turn * pose->rotation)};
    }
  } else {
    // Both ends of the journey jump, so that no blend crosses the gap. A part that did not change
    // goes on: turning the object does not stop its travel.
    if (shown.position != _readBack.position) previous.position = current.position = shown.position;
    if (shown.rotation != _readBack.rotation) previous.rotation = current.rotation = shown.rotation;
  }
  _written = shown;
  Remember(object);
  return true;
}

RigidPose SteppedPose::Latest(const Object& object) const {
  SteppedPose copy = *this;
  copy.Adopt(object);
  return copy.current;
}

void SteppedPose::Show(Object& object, float fraction) {
  RigidPose pose = current;
  if (fraction < 1) {
    pose.position = Lerp(previous.position, current.position, fraction);
    // A body that does not turn keeps its exact rotation, which lets the comparison below find it
    // unchanged.
    if (previous.rotation != current.rotation) {
      pose.rotation = Slerp(previous.rotation, current.rotation, fraction);
    }
  }
  if (pose == _written && IsAsSeen(object)) return;
  object.SetPose(pose.position, pose.rotation);
  _written = pose;
  Remember(object);
}

void SteppedPose::Place(Object& object, Vec3 position) {
  object.SetPosition(position);
  Adopt(object);
  // Adopt took the position as it reads back through the parents, with their rounding; the exact
  // one replaces it.
  previous.position = current.position = _written.position = position;
}

void SteppedPose::Place(Object& object, Quat rotation) {
  object.SetRotation(rotation);
  Adopt(object);
  previous.rotation = current.rotation = _written.rotation = Normalized(rotation);
}

void SteppedPose::Remember(const Object& object) {
  _local = LocalPose(object);
  _readBack = RigidPose::Of(object);
  _hasMoved = false;
}

}  // namespace Qel
