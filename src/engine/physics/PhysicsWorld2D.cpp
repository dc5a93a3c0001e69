/*
 * Moves flat bodies and turns overlaps between shapes into enter, stay and exit calls on trigger
 * listeners. Each added shape gets a higher serial than the last, and a contact is kept under its
 * pair of serials, lower first. A step integrates the bodies, marks the contacts that still
 * overlap, copies them out with their change, and only then calls listeners, so that what these
 * switch on or off cannot upset the walk over the contacts.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/Object.h"
#include "engine/world/TypeRegistry.h"

namespace Qel {
namespace {

template <class Call>
void Tell(const Collider2D& collider, const Call& call) {
  const auto tellObject = [&](const Object& object) {
    if (!object.IsActive()) return;
    for (ITrigger2DListener* listener : object.GetAll<ITrigger2DListener>()) {
      const auto& component = dynamic_cast<const Component&>(*listener);
      // An earlier listener's call may have ended this one, so each is asked just before its turn.
      if (component.IsAlive()) Guarded(component, [&] { call(*listener); });
    }
  };
  const Rigidbody2D* body = collider.AttachedBody();
  tellObject(collider.GetObject());
  if (body && &body->GetObject() != &collider.GetObject()) tellObject(body->GetObject());
}

bool IsOn(const Ref<Collider2D>& collider) { return collider && collider->IsActiveAndEnabled(); }

}  // namespace

void RegisterPhysics2DTypes(TypeRegistry& types) {
  types.Add<BoxCollider2D>();
  types.Add<CircleCollider2D>();
  types.Add<Rigidbody2D>();
}

PhysicsWorld2D::PhysicsWorld2D() = default;
PhysicsWorld2D::~PhysicsWorld2D() = default;

int PhysicsWorld2D::Add(Collider2D& collider) {
  // Keeps a collider from being listed twice. Its contacts go too, so an overlap that still holds
  // begins again with an enter.
  Remove(collider);
  _colliders.emplace_back(collider);
  return ++_lastSerial;
}

void PhysicsWorld2D::Remove(Collider2D& collider) {
  std::erase_if(_colliders,
                [&](const Ref<Collider2D>& known) { return !known || known == &collider; });
  // Switched off, it leaves without an exit.
  std::erase_if(_contacts, [&](const auto& entry) {
    return entry.second.first == &collider || entry.second.second == &collider;
  });
}

void PhysicsWorld2D::Add(Rigidbody2D& body) {
  Remove(body);
  _bodies.emplace_back(body);
}

void PhysicsWorld2D::Remove(Rigidbody2D& body) {
  std::erase_if(_bodies, [&](const Ref<Rigidbody2D>& known) { return !known || known == &body; });
}

void PhysicsWorld2D::Step(float seconds) {
  // A body's hook may switch another off: go by a copy.
  for (const Ref<Rigidbody2D>& body : std::vector(_bodies)) {
    if (body && body->IsActiveAndEnabled()) body->Integrate(seconds);
  }
  FindOverlaps();

  std::vector<Contact> news;
  // A pair that overlaps in two steps and then parts gives Enter, Stay, Exit: the copy is taken
  // before the entry is set to Stay, and an entry that the search left unmarked is told once more
  // and erased.
  for (auto entry = _contacts.begin(); entry != _contacts.end();) {
    Contact& contact = entry->second;
    const bool hasEnded = !contact.isSeen;
    if (hasEnded) contact.change = Change::Exit;
    news.push_back(contact);
    contact.change = Change::Stay;
    contact.isSeen = false;
    entry = hasEnded ? _contacts.erase(entry) : std::next(entry);
  }
  Deliver(std::move(news));
}

void PhysicsWorld2D::FindOverlaps() {
  // The loops below use each entry without a null check.
  std::erase_if(_colliders, [](const Ref<Collider2D>& collider) { return !collider; });
  for (const Ref<Collider2D>& moving : _colliders) {
    const Rigidbody2D* body = moving->AttachedBody();
    if (!body || !body->IsActiveAndEnabled() || !IsOn(moving)) continue;
    for (const Ref<Collider2D>& other : _colliders) {
      if (other == moving || !IsOn(other)) continue;
      const Rigidbody2D* otherBody = other->AttachedBody();
      if (otherBody == body) continue;
      // Two bodies meet once, from the side of the lower serial.
      if (otherBody && otherBody->IsActiveAndEnabled() && other->Serial() < moving->Serial())
        continue;
      if (!moving->Overlaps(*other)) continue;
      // If 7 has the body and 3 has none, the key is still {3, 7}.
      const bool isFirst = moving->Serial() < other->Serial();
      const Ref<Collider2D>& first = isFirst ? moving : other;
      const Ref<Collider2D>& second = isFirst ? other : moving;
      // A known pair keeps its Stay; only a new one starts as Enter.
      Contact& contact =
          _contacts.try_emplace({first->Serial(), second->Serial()}, Contact{first, second})
              .first->second;
      contact.isSeen = true;
    }
  }
}

// Both sides are told, the lower serial's first. The partition is stable, so exits and the rest
// each keep the order of their serials.
void PhysicsWorld2D::Deliver(std::vector<Contact> news) {
  // Exits come first, so that whoever steps from one shape into the next ends up inside.
  std::ranges::stable_partition(news, [](const Contact& c) { return c.change == Change::Exit; });
  for (const Contact& contact : news) {
    for (const auto& [own, other] :
         {std::pair(contact.first, contact.second), std::pair(contact.second, contact.first)}) {
      // Asked again for the second side, as the first side's listeners may have destroyed either
      // collider.
      if (!own || !other) break;
      Tell(*own, [&](ITrigger2DListener& listener) {
        if (contact.change == Change::Enter) listener.OnTriggerEnter2D(*other);
        if (contact.change == Change::Stay) listener.OnTriggerStay2D(*other);
        if (contact.change == Change::Exit) listener.OnTriggerExit2D(*other);
      });
    }
  }
}

}  // namespace Qel
