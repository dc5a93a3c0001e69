/*
 * Keeps a body's velocity and moves its object by it; the position is stored only in the object.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/world/Object.h"
#include "engine/world/Type.h"

namespace Qel {

void Rigidbody2D::Describe(Type<Rigidbody2D>& type) {
  type.Field("gravityScale", &Rigidbody2D::gravityScale);
}

Rigidbody2D::~Rigidbody2D() {
  if (PhysicsWorld2D::Exists()) PhysicsWorld2D::Get().Remove(*this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Get().Add(*this); }
void Rigidbody2D::OnDisable() { PhysicsWorld2D::Get().Remove(*this); }

Vec2 Rigidbody2D::Position() const { return Vec2(GetObject().Position()); }

void Rigidbody2D::SetPosition(Vec2 position) {
  GetObject().SetPosition(Vec3(position, GetObject().Position().z));
}

void Rigidbody2D::Integrate(float seconds) {
  // The new velocity already counts in this step: from rest at scale 1, 0.1 seconds give -0.981
  // and a move of -0.0981.
  _velocity += GRAVITY * gravityScale * seconds;
  SetPosition(Position() + _velocity * seconds);
}

}  // namespace Qel
