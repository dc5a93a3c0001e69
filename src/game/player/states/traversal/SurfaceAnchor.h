// The spot on a ledge or a wall that a bear clings to. It is an object under that surface, so it
// travels with a moving one and is gone with one that is destroyed.
#pragma once

#include "engine/world/Object.h"

namespace Qel {

class SurfaceAnchor {
 public:
  explicit SurfaceAnchor(const char* name) : _name(name) {}

  explicit operator bool() const { return _object; }
  Object* operator->() const { return &*_object; }
  bool IsActive() const { return _object && _object->IsActive(); }

  /// Without a surface it stands still in the scene.
  void Pin(Object* surface, Vec3 position, Quat rotation) {
    if (!_object) _object = Object::Create(_name);
    _object->SetActive(true);
    if (_object->Parent() != surface) _object->SetParent(surface);
    _object->SetPose(position, rotation);
  }

  /// The place from which HasShakenOff measures how far the anchor has moved.
  void SetLastPosition(Vec3 position) { _lastPosition = position; }
  /// Whether the bear is farther from its place than the anchor's own movement explains.
  bool HasShakenOff(Vec3 bearPosition, Vec3 place) const {
    return SqrDistance(bearPosition, place) >
           SqrDistance(_object->Position(), _lastPosition) + MAX_DISTANCE_FROM_ANCHOR;
  }

 private:
  static constexpr float MAX_DISTANCE_FROM_ANCHOR = 0.2f;  // squared

  const char* _name;
  Ref<Object> _object;
  Vec3 _lastPosition = VEC_ZERO;
};

}  // namespace Qel
