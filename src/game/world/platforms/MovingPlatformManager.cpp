/*
 * Gathers the platforms under a scene's roots into one list, held by the first manager, and gives
 * each its place there as its id.
 */
#include "game/world/platforms/MovingPlatformManager.h"

#include "engine/base/Lists.h"
#include "engine/world/Scene.h"

namespace Qel {

void MovingPlatformManager::OnCreate() {
  if (!_instance) _instance = this;
  for (const Object* root : GetObject().GetScene().Roots()) {
    for (MovingPlatformBase* platform :
         root->GetAllInChildren<MovingPlatformBase>(Inactive::Include)) {
      _instance->movingPlatforms.emplace_back(platform);
      // Names this manager, not the holder of the list, so that OnDestroy can tell which entries
      // came from here.
      platform->platformManager = this;
      // Counted after the append, so the first platform gets 1.
      platform->uniqueId = Count(_instance->movingPlatforms);
    }
  }
}

void MovingPlatformManager::OnDestroy() {
  if (!_instance || _instance == this) return;
  // From the end only, so that every id that remains is still its place in the list.
  auto& platforms = _instance->movingPlatforms;
  while (!platforms.empty() && (!platforms.back() || platforms.back()->platformManager == this))
    platforms.pop_back();
}

MovingPlatformBase* MovingPlatformManager::GetMovingPlatformById(int id) const {
  if (movingPlatforms.empty()) return nullptr;
  // With 3 platforms, id 0 gives the first and id 9 the third.
  return movingPlatforms[Clamp(id, 1, Count(movingPlatforms)) - 1];
}

}  // namespace Qel
