/*
 * Shrinks the ice for as long as a trigger tagged "Hot" stays in contact, then puts the key in its
 * place; from size 1 that takes about two seconds.
 */
#include "game/world/puzzles/MeltingIce.h"

#include "engine/physics/Collider.h"
#include "engine/world/Object.h"
#include "engine/world/Type.h"

namespace Qel {

void MeltingIce::Describe(Type<MeltingIce>& type) {
  type.Field("iceTransform", &MeltingIce::iceTransform, Required)
      .Field("key", &MeltingIce::key)
      .Field("size", &MeltingIce::size);
}

void MeltingIce::OnTriggerStay(Collider& other) {
  if (!other.IsTrigger() || !other.GetObject().HasTag("Hot") || !iceTransform) return;
  size -= MELT_RATE * Time::Delta();
  iceTransform->SetLocalScale(Vec3(size));
  if (size >= MELTED) return;
  // The key takes its position from the ice, so this has to come before the ice is destroyed.
  if (key) key->SetPosition(iceTransform->Position());
  Destroy(*iceTransform);
}

}  // namespace Qel
