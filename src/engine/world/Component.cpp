/*
 * Passes a component's changes of state, routines and destruction on to the World, and gives it a
 * random stream of its own.
 */
#include "engine/world/Component.h"

#include "engine/base/Log.h"
#include "engine/world/TypeInfo.h"
#include "engine/world/World.h"

namespace Qel {

Component::~Component() = default;

std::string Component::LogName() const {
  return fmt::format("{} ({})", _object->Path(), _type->name);
}

void Component::SetEnabled(bool enabled) {
  if (_isEnabled == enabled) return;
  _isEnabled = enabled;
  World::Get().Refresh(*this);
}

RandomStream& Component::Chance() const {
  World& world = World::Get();
  // A component in the persistent scene draws by the active scene, whose serial changes the seed
  // when another scene takes over.
  Scene& scene =
      &_object->GetScene() == &world.PersistentScene() ? world.ActiveScene() : _object->GetScene();
  // Seeded at the first draw in a scene. A later rename or move within that scene does not reseed
  // it.
  if (!_chance || _chanceScene != scene.Serial()) {
    _chanceScene = scene.Serial();
    std::string key =
        fmt::format("{}#{}/{}:{}", scene.Name(), scene.Visit(), _object->Path(), _type->name);
    // Two siblings with the same name and component type share the key up to here; the ordinal is
    // there to tell them apart.
    key += fmt::format("#{}", scene.TakeOrdinal(key));
    _chance = std::make_unique<RandomStream>(StreamNamed(key));
  }
  return *_chance;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!_isDying && _object->IsActive())
    return World::Get().Routines().Start(*this, std::move(routine));
  Log::Warning("{}: a routine cannot start on an inactive object", LogName());
  return {};
}

void Component::StopAllRoutines() {
  for (const RoutineHandle& routine : _routines) routine.Stop();
  _routines.clear();
}

void Destroy(Component& component, float delay) { World::Get().DestroyLater(component, delay); }
void DestroyImmediately(Component& component) { World::Get().DestroyNow(component); }

}  // namespace Qel
