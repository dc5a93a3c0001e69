/*
 * Queues delayed calls, each with the owner that must still exist to receive it, and runs the ones
 * that have come due whenever Dispatch is called. It also builds the local services and makes the
 * root object for service screens when one is first asked for.
 */
#include "engine/services/PlatformServices.h"

#include "engine/content/Settings.h"
#include "engine/services/LocalAdvertising.h"
#include "engine/services/LocalConsent.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/ServiceScreen.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "engine/world/TypeRegistry.h"
#include "engine/world/World.h"

namespace Qel {

PlatformServices::PlatformServices()
    : _games(std::make_unique<LocalGamesService>()),
      _ads(std::make_unique<LocalAdvertising>()),
      _consent(std::make_unique<LocalConsent>(Settings::At("services.consentRegion").As<bool>())) {}

PlatformServices::~PlatformServices() = default;

void PlatformServices::Later(const Referable* owner, float realDelay, std::function<void()> call) {
  Get()._pending.push_back({Ref<const Referable>(owner), owner != nullptr,
                            Time::RealPrecise() + realDelay, std::move(call)});
}

void PlatformServices::Dispatch() {
  const double now = Time::RealPrecise();
  std::vector<Pending> due;
  // Due calls are moved out before any of them runs, so a call that queues another through Later
  // cannot disturb this loop; the new one waits for a later Dispatch, even with no delay.
  std::erase_if(_pending, [&](Pending& pending) {
    if (pending.due > now) return false;
    due.push_back(std::move(pending));
    return true;
  });
  for (const Pending& pending : due) {
    // hasOwner tells a call queued without an owner, which still runs, from one whose owner has
    // gone. Checking just before the call also catches an owner destroyed by an earlier call of
    // the same batch.
    if (pending.hasOwner && !pending.owner) continue;
    pending.call();
  }
}

Object& PlatformServices::ScreenHolder() {
  PlatformServices& services = Get();
  if (!services._holder) {
    World& world = World::Get();
    services._holder = &world.CreateObject("Service screens", nullptr, world.PersistentScene());
  }
  return *services._holder;
}

void RegisterPlatformServiceTypes(TypeRegistry& types) { types.Add<ServiceScreen>(); }

}  // namespace Qel
