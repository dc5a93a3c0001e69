// Remembers which colliders overlap or touch, and tells their listeners what each step changed.
#pragma once

#include <map>

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/Contacts.h"

namespace Qel {

class ContactTracker {
 public:
  /// Needed only for a pair of which one side has changed; the others stay as they were.
  void NoteOverlap(const ColliderProxy& a, const ColliderProxy& b);
  /// Needed in every step, for every point. The normal and the velocity are as `a` feels them.
  void NoteTouch(const ColliderProxy& a, const ColliderProxy& b, ContactPoint point,
                 Vec3 relativeVelocity);
  /// Puts aside the contacts of a collider that is about to be switched off, for `Resume`.
  void Hold(const ColliderProxy& proxy);
  /// It is on again: what it held is looked for afresh in the next step, so that each contact that
  /// it no longer has ends with an exit, and each that it still has goes on without news.
  void Resume(const ColliderProxy& proxy);
  /// Works out the step's news.
  void Settle();
  void Deliver();

 private:
  enum class Change { Enter, Stay, Exit };

  struct Contact {
    ColliderHandle first;
    ColliderHandle second;
    bool isOverlap;
    Change change = Change::Enter;
    bool isSeen = false;
    Vec3 relativeVelocity;  // like the points, as the first feels it
    std::vector<ContactPoint> points;
  };

  Contact& See(const ColliderProxy& a, const ColliderProxy& b, bool isOverlap);
  static void TellOfOverlap(Change change, Collider& own, Collider& other);
  static void TellOfTouch(const Contact& contact, Collider& own, Collider& other, float sign);

  /// By both serials and by kind, so that news comes in the same order in every run.
  std::map<std::tuple<int, int, bool>, Contact> _contacts;
  std::vector<Contact> _news;
  std::vector<Contact> _held;
};

}  // namespace Qel
