/*
 * Turns the comings and goings of players and the camera into changes of light and view.
 * LocalPlayerArea narrows a trigger's enter and exit calls to one OnLocalPlayerCrossed for its
 * subclasses, while the anchor override listens to every bear. Indoor triggers and the scene-wide
 * manager both reach the sun through LightIndoors, and both hold a view distance under their own
 * pointer, which the release has to name again. Only the triggers share sunlessHolders, which
 * decides whether an exit may give the sun back.
 */
#include "game/world/areas/LightingAreas.h"

#include "engine/base/Lists.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/rig/CameraBrain.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/player/PlayerBearController.h"
#include "game/world/areas/Sun.h"

namespace Qel {
namespace {

constexpr float FILTER_DISTANCE = 2;
constexpr float SMOOTH_TRANSITION_DURATION = 0.5f;
constexpr std::array AMBIENT_COLORS{&Environment::ambientSky, &Environment::ambientEquator,
                                    &Environment::ambientGround};

// The sun's functions take "on", hence the negations. A duration above zero is looked at first:
// 0.5 fades the whole light, whatever shadowsOnly says.
void LightIndoors(bool isIndoors, float fadeDuration, bool shadowsOnly) {
  if (fadeDuration > 0) {
    Sun::Fade(!isIndoors, fadeDuration);
  } else if (shadowsOnly) {
    Sun::SwitchShadows(!isIndoors);
  } else {
    Sun::Switch(!isIndoors);
  }
}

// The volumes that keep the sun away from the local player and hold it now. Leaving one of them
// while another still holds the player leaves the sun as it is.
std::vector<const IndoorTrigger*> sunlessHolders;

}  // namespace

void LocalPlayerArea::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (enteringPlayer.IsLocalPlayer()) OnLocalPlayerCrossed(true);
}

void LocalPlayerArea::OnPlayerExit(PlayerControllerBase* exitingPlayer) {
  if (exitingPlayer && exitingPlayer->IsLocalPlayer()) OnLocalPlayerCrossed(false);
}

void CameraFilterArea::Describe(Type<CameraFilterArea>& type) {
  // Ordered one past the camera's brain, because OnLateFrame copies the camera's pose and would
  // trail behind it if it ran first.
  type.Field("filterQuad", &CameraFilterArea::filterQuad)
      .Extends<PlayerTrigger>()
      .Order(CAMERA_BRAIN_ORDER + 1);
}

void CameraFilterArea::OnLocalPlayerCrossed(bool isInside) {
  if (filterQuad) filterQuad->SetActive(isInside);
}

void CameraFilterArea::OnLateFrame() {
  if (!filterQuad || !filterQuad->IsActive() || !cameraManager) return;
  const Object& camera = cameraManager->mainCamera->GetObject();
  filterQuad->SetPose(camera.Position() + camera.Forward() * FILTER_DISTANCE, camera.Rotation());
}

void DarknessArea::Describe(Type<DarknessArea>& type) {
  type.Field("darknessColor", &DarknessArea::darknessColor)
      .Field("fadingDuration", &DarknessArea::fadingDuration)
      .Extends<PlayerTrigger>();
}

void DarknessArea::OnStart() {
  // Taken at the start, before a fade of this area has touched the colours; an exit fades back to
  // these.
  for (int i = 0; i < Count(skyColors); ++i) skyColors[i] = Environment::Shown().*AMBIENT_COLORS[i];
}

void DarknessArea::OnLocalPlayerCrossed(bool isInside) {
  Environment& environment = Environment::Current();
  // A player who turns round in mid-fade would otherwise leave two sets of tweens pulling the same
  // three colours in opposite directions.
  Tweens::Kill(environment);
  for (int i = 0; i < Count(skyColors); ++i) {
    Tweens::Field(environment, environment.*AMBIENT_COLORS[i],
                  isInside ? darknessColor : skyColors[i], fadingDuration);
  }
  Sun::Switch(isInside);
}

void PlayerAnchorOverrideTrigger::Describe(Type<PlayerAnchorOverrideTrigger>& type) {
  type.Field("lightProbeHeightOffset", &PlayerAnchorOverrideTrigger::lightProbeHeightOffset)
      .Extends<PlayerTrigger>();
}

void PlayerAnchorOverrideTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  auto* bear = dynamic_cast<PlayerBearController*>(&enteringPlayer);
  if (bear && bear->cosmeticsController) {
    bear->cosmeticsController->SetLightProbeAnchorHeight(lightProbeHeightOffset);
  }
}

void PlayerAnchorOverrideTrigger::OnPlayerExit(PlayerControllerBase* exitingPlayer) {
  // A null player comes out of the cast as null, so the check below covers it as well as players
  // who are no bears.
  auto* bear = dynamic_cast<PlayerBearController*>(exitingPlayer);
  if (bear && bear->cosmeticsController) bear->cosmeticsController->SetLightProbeAnchorHeight(0);
}

void IndoorTrigger::Describe(Type<IndoorTrigger>& type) {
  type.Field("renderDistance", &IndoorTrigger::renderDistance)
      .Field("smoothTransition", &IndoorTrigger::smoothTransition)
      .Field("disableShadowsOnly", &IndoorTrigger::disableShadowsOnly)
      .Field("renderDistanceOnly", &IndoorTrigger::renderDistanceOnly);
}

void IndoorTrigger::NoteCrossing(const Collider& other, bool isInside) const {
  const auto* player = other.Get<PlayerControllerBase>();
  if (!player || !player->IsLocalPlayer()) return;
  if (cameraManager) {
    if (isInside) {
      cameraManager->HoldViewDistance(this, static_cast<float>(renderDistance));
    } else {
      cameraManager->ReleaseViewDistance(this);
    }
  }
  if (renderDistanceOnly) return;
  // Taking this trigger out first keeps it in the list at most once, even if it is entered twice.
  // With A and B overlapping, leaving A leaves B in the list and returns early; leaving B empties
  // it, and the sun comes back.
  RemoveFirst(sunlessHolders, this);
  if (isInside) {
    sunlessHolders.push_back(this);
  } else if (!sunlessHolders.empty()) {
    return;
  }
  LightIndoors(isInside, smoothTransition ? SMOOTH_TRANSITION_DURATION : 0, disableShadowsOnly);
}

void IndoorTrigger::OnDisable() {
  // The list is shared by all indoor triggers. One that stayed in it while disabled would still
  // count as a holder, and leaving the others would no longer bring the sun back.
  RemoveFirst(sunlessHolders, this);
  if (cameraManager) cameraManager->ReleaseViewDistance(this);
}

void IndoorLightingManager::Describe(Type<IndoorLightingManager>& type) {
  type.Field("indoorEnvironments", &IndoorLightingManager::indoorEnvironments)
      .Field("indoorRenderDistance", &IndoorLightingManager::indoorRenderDistance)
      .Field("transitionDuration", &IndoorLightingManager::transitionDuration)
      .Field("disableShadowsOnly", &IndoorLightingManager::disableShadowsOnly);
}

void IndoorLightingManager::OnStart() {
  if (!cameraManager || !cameraManager->cameraEnvironmentProbe) return;
  cameraManager->cameraEnvironmentProbe->OnEnvironmentChanged.Subscribe(
      this, &IndoorLightingManager::OnEnvironmentChanged);
}

void IndoorLightingManager::OnEnvironmentChanged(CameraEnvironmentType,
                                                 CameraEnvironmentType current) {
  const bool isIndoors = Contains(indoorEnvironments, current);
  // The exchange stores the new state and yields the old one, so going from one indoor kind to
  // another changes nothing and starts no second fade. The flag begins as false, so a first report
  // of an outdoor place is ignored too.
  if (std::exchange(_isIndoorRenderingOn, isIndoors) == isIndoors) return;
  LightIndoors(isIndoors, transitionDuration, disableShadowsOnly);
  if (!cameraManager) return;
  if (isIndoors) {
    cameraManager->HoldViewDistance(this, static_cast<float>(indoorRenderDistance));
  } else {
    cameraManager->ReleaseViewDistance(this);
  }
}

}  // namespace Qel
