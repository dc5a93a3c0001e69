/*
 * Starts a mission's opening shots and sorts out objects meant only for missions.
 */
#include "game/levels/missions/MissionCinematic.h"

#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/levels/missions/MissionManager.h"

namespace Qel {

void MissionCinematic::Describe(Type<MissionCinematic>& type) {
  type.Field("cinematics", &MissionCinematic::cinematics);
}

void MissionCinematic::PlayCinematic() {
  // Reads and clears the flag in one go; being static, it stays cleared when the scene loads
  // again.
  if (!std::exchange(playCinematic, false)) return;
  cameraManager->EnableSmoothTransition(false);
  cinematicManager->StartCinematicQueue(cinematics);
}

void MissionObject::OnStart() {
  // In a mission only this marker goes and its object stays.
  MissionManager::IsMissionValid() ? Destroy(*this) : Destroy(GetObject());
}

}  // namespace Qel
