// Volumes that clear away what is no longer needed.
#pragma once

#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

/// Switches off, once, what the local player has left behind.
class UnloadObjectsTrigger : public PlayerTrigger {
 public:
  static void Describe(Type<UnloadObjectsTrigger>& type);
  void UnloadObjects();

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;

  std::vector<Ref<Object>> objectsToUnload;
  bool ignorePlayer = false;  // for one that only a scene load sets off
};

/// Destroys the children of one object as they drift into it.
class PlatformDestroyTrigger : public Component, public ITriggerListener {
 public:
  static void Describe(Type<PlatformDestroyTrigger>& type);
  void OnTriggerEnter(Collider& other) override;

 private:
  Ref<Object> platformsHolder;
};

}  // namespace Qel
