/*
 * Turns the overlaps and touches noted during a step into enter, stay and exit calls. The Note
 * methods mark contacts as seen, Settle compares those marks with the contacts it remembers and
 * copies the outcome into _news, and Deliver calls the listeners from these copies. Settle
 * therefore has to run after the step's notes and before Deliver. Hold and Resume carry a
 * collider's contacts across a time when it is switched off, during which its serial changes.
 */
#include "engine/physics/ContactTracker.h"

#include <array>

#include "engine/physics/Rigidbody.h"
#include "engine/world/CastMemo.h"

namespace Qel {
namespace {

// Tells the listeners on the collider's own object, then those on its body's object if that is
// another one. Inactive objects are passed over, and a component is asked only whether it is
// alive, not whether it is enabled.
template <class Listener, class Call>
void Tell(const Collider& collider, const Call& call) {
  // A listener is found through the memo: a cast across the classes of a component costs more
  // than all the rest of telling it.
  thread_local CastMemo listeners;
  struct Heard {
    Component* component;
    Listener* listener;
  };
  const auto tellObject = [&](const Object& object) {
    if (!object.IsActive()) return;
    // Those that are there as the news arrives are told, whatever a listener adds or takes away.
    // An object has a listener or two, so the list is kept on the stack.
    std::array<Heard, 8> near;
    std::vector<Heard> far;
    size_t count = 0;
    for (Component* component : object.Components()) {
      auto* listener = static_cast<Listener*>(listeners.Cast(
          component, [](Component* from) -> void* { return dynamic_cast<Listener*>(from); }));
      if (!listener) continue;
      if (count < near.size()) {
        near[count] = {component, listener};
      } else {
        far.push_back({component, listener});
      }
      ++count;
    }
    for (size_t i = 0; i < count; ++i) {
      // The ninth listener has index 8 and is found at far[0].
      const Heard& heard = i < near.size() ? near[i] : far[i - near.size()];
      // An earlier listener may have destroyed this component since the list was made.
      if (heard.component->IsAlive()) Guarded(*heard.component, [&] { call(*heard.listener); });
    }
  };
  // Looked up before any listener runs, so one that changes the object's parent does not change
  // whose body hears this news.
  const Rigidbody* body = collider.AttachedBody();
  tellObject(collider.GetObject());
  if (body && &body->GetObject() != &collider.GetObject()) tellObject(body->GetObject());
}

}  // namespace

ContactTracker::Contact& ContactTracker::See(const ColliderProxy& a, const ColliderProxy& b,
                                             bool isOverlap) {
  // Puts the lower serial first, so that a pair noted as 7 and 3 shares its entry with 3 and 7.
  if (a.serial > b.serial) return See(b, a, isOverlap);
  const Contact fresh{ColliderHandle(a), ColliderHandle(b), isOverlap};
  // A known contact is left as it is, with its Stay; only a new one begins with Enter.
  Contact& contact = _contacts.try_emplace({a.serial, b.serial, isOverlap}, fresh).first->second;
  contact.isSeen = true;
  return contact;
}

void ContactTracker::NoteOverlap(const ColliderProxy& a, const ColliderProxy& b) {
  See(a, b, true);
}

void ContactTracker::NoteTouch(const ColliderProxy& a, const ColliderProxy& b, ContactPoint point,
                               Vec3 relativeVelocity) {
  Contact& contact = See(a, b, false);
  // Points are stored as the lower serial feels them. If a is 7 and b is 3, the sign is -1 and
  // both normal and velocity are turned round.
  const float sign = a.serial < b.serial ? 1 : -1;
  contact.points.push_back({point.point, point.normal * sign});
  // Points add up over the step, but the velocity is that of the last point noted.
  contact.relativeVelocity = relativeVelocity * sign;
}

// Has to run while the collider still has the serial under which its contacts were stored.
void ContactTracker::Hold(const ColliderProxy& proxy) {
  for (auto entry = _contacts.begin(); entry != _contacts.end();) {
    const Contact& contact = entry->second;
    const bool isOwn =
        contact.first.serial == proxy.serial || contact.second.serial == proxy.serial;
    if (isOwn) _held.push_back(contact);
    entry = isOwn ? _contacts.erase(entry) : std::next(entry);
  }
}

void ContactTracker::Resume(const ColliderProxy& proxy) {
  // Compares colliders, not serials, because being switched on again has given this one a new
  // serial.
  std::erase_if(_held, [&](const Contact& contact) {
    const bool isFirst = contact.first.collider == &proxy.collider;
    if (!isFirst && contact.second.collider != &proxy.collider) return false;
    // A partner that has been switched off meanwhile went without an exit, as it always does.
    const ColliderHandle& partner = isFirst ? contact.second : contact.first;
    if (!partner.IsValid()) return true;
    Contact& resumed = See(*partner.collider->Proxy(), proxy, contact.isOverlap);
    // Stay keeps a contact that is found again from being announced as new. Being unseen lets
    // Settle end it with an exit if the step looks for it in vain.
    resumed.change = Change::Stay;
    resumed.isSeen = false;
    return true;
  });
}

void ContactTracker::Settle() {
  std::erase_if(_held, [](const Contact& c) { return !c.first.collider || !c.second.collider; });
  for (auto entry = _contacts.begin(); entry != _contacts.end();) {
    Contact& contact = entry->second;
    // Switching a collider off changes its serial, which makes the handle invalid, so the contact
    // is dropped here without an exit.
    if (!contact.first.IsValid() || !contact.second.IsValid()) {
      entry = _contacts.erase(entry);
      continue;
    }
    // Touches are noted in every step, so a missing one has ended. An overlap is looked for only
    // when a side has changed; between two unchanged colliders, being unseen means that it goes
    // on.
    const bool wasLookedFor = !contact.isOverlap || contact.first.collider->Proxy()->hasChanged ||
                              contact.second.collider->Proxy()->hasChanged;
    const bool hasEnded = wasLookedFor && !contact.isSeen;
    if (hasEnded) contact.change = Change::Exit;
    // The copy has to be taken before the lines below ready the contact for the next step: it
    // keeps this step's Enter and points, while the stored one turns to Stay and is emptied.
    _news.push_back(contact);

    contact.change = Change::Stay;
    contact.isSeen = false;
    contact.points.clear();
    entry = hasEnded ? _contacts.erase(entry) : std::next(entry);
  }
}

void ContactTracker::Deliver() {
  // Exits come first, so that whoever steps from one volume into the next ends up inside.
  std::ranges::stable_partition(_news, [](const Contact& c) { return c.change == Change::Exit; });
  for (const Contact& contact : _news) {
    // Listeners told earlier in this loop may have switched off or destroyed either collider since
    // Settle checked them.
    if (!contact.first.IsValid() || !contact.second.IsValid()) continue;
    Collider& first = *contact.first.collider;
    Collider& second = *contact.second.collider;
    if (contact.isOverlap) {
      TellOfOverlap(contact.change, first, second);
      if (first.IsAlive() && second.IsAlive()) TellOfOverlap(contact.change, second, first);
    } else {
      TellOfTouch(contact, first, second, 1);
      if (first.IsAlive() && second.IsAlive()) TellOfTouch(contact, second, first, -1);
    }
  }
  _news.clear();
}

void ContactTracker::TellOfOverlap(Change change, Collider& own, Collider& other) {
  Tell<ITriggerListener>(own, [&](ITriggerListener& listener) {
    if (change == Change::Enter) listener.OnTriggerEnter(other);
    if (change == Change::Stay) listener.OnTriggerStay(other);
    if (change == Change::Exit) listener.OnTriggerExit(other);
  });
}

void ContactTracker::TellOfTouch(const Contact& contact, Collider& own, Collider& other,
                                 float sign) {
  Tell<ICollisionListener>(own, [&](ICollisionListener& listener) {
    if (contact.change == Change::Exit) return listener.OnCollisionExit(other);
    // Built anew for each listener, so turning the normals for the second side leaves the stored
    // points as the first side feels them.
    Collision collision{&other, other.AttachedBody(), contact.relativeVelocity * sign,
                        contact.points};
    for (ContactPoint& point : collision.contacts) point.normal *= sign;
    if (contact.change == Change::Enter) listener.OnCollisionEnter(collision);
    if (contact.change == Change::Stay) listener.OnCollisionStay(collision);
  });
}

}  // namespace Qel
