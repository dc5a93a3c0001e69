// Keeps the flat bodies and shapes, and takes them through their part of a physics step. It runs
// after the step hooks and after the solid world has reported its contacts, so that a component
// may clear a flat body's velocity in its step hook and a trigger's stay may set it again before
// the body moves.
#pragma once

#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Service.h"

namespace Qel {

class Collider2D;
class Rigidbody2D;
class TypeRegistry;

void RegisterPhysics2DTypes(TypeRegistry& types);

class PhysicsWorld2D : public Service<PhysicsWorld2D> {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D();

  /// Moves the bodies by one step, then tells of the overlaps that began, went on and ended.
  void Step(float seconds);

  // Shapes and bodies report here as they are switched on and off.

  int Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);

 private:
  enum class Change { Enter, Stay, Exit };

  struct Contact {
    Ref<Collider2D> first;
    Ref<Collider2D> second;
    Change change = Change::Enter;
    bool isSeen = false;
  };

  void FindOverlaps();
  void Deliver(std::vector<Contact> news);

  std::vector<Ref<Collider2D>> _colliders;
  std::vector<Ref<Rigidbody2D>> _bodies;
  /// By both serials, so that news comes in the same order in every run.
  std::map<std::pair<int, int>, Contact> _contacts;
  int _lastSerial = 0;
};

}  // namespace Qel
