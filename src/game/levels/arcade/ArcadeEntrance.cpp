/*
 * Serves both ends of the trip, with isExit choosing the window, the objects to hide and the scene
 * to load. A touch leads to HoldPlayer, which freezes the bear and opens the window; from there
 * the path goes to CancelArcade, which frees it, or to StartArcade, which loads after a delay.
 * playerIn marks the cabinet in use, turning away further touches and letting Current find it.
 * _isStarting is not cleared again, so a cabinet starts once.
 */
#include "game/levels/arcade/ArcadeEntrance.h"

#include "engine/base/Lists.h"
#include "engine/content/Settings.h"
#include "engine/physics/Collider.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/Type.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/ui/UINavManager.h"
#include "game/levels/arcade/ArcadeManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/services/GamesServiceManager.h"

namespace Qel {

void ArcadeEntrance::Describe(Type<ArcadeEntrance>& type) {
  using Self = ArcadeEntrance;
  type.Field("playerTarget", &Self::playerTarget, Required)
      .Field("cameraPos", &Self::cameraPos, Required)
      .Field("isExit", &Self::isExit)
      .Operation("StartArcade", &Self::StartArcade)
      .Operation("CancelArcade", &Self::CancelArcade);
}

ArcadeEntrance* ArcadeEntrance::Current() {
  const std::vector<ArcadeEntrance*> entrances = FindAll<ArcadeEntrance>();
  for (ArcadeEntrance* entrance : entrances) {
    if (entrance->playerIn) return entrance;
  }
  // With no bear held the caller still gets a cabinet to work with, and null only when the scene
  // has none.
  return entrances.empty() ? nullptr : entrances.front();
}

void ArcadeEntrance::OnFrame() {
  if (playerIn && QELInput::PressCancel()) CancelArcade();
}

void ArcadeEntrance::OnTriggerEnter(Collider& other) {
  if (playerIn || !other.GetObject().HasTag("Player")) return;
  // The party check comes before HoldPlayer, so a bear that is refused keeps its control and no
  // window opens.
  if (QELSessionManager::IsOnline()) return RefuseOnline(other);
  HoldPlayer();
}

// The arcade is a room for one: a party is told so, and nothing opens.
void ArcadeEntrance::RefuseOnline(const Collider& other) const {
  // In a party other bears carry the Player tag too, so the collider is matched against the local
  // bear. At the exit the refusal stays silent.
  if (isExit || !localPlayer || &other.GetObject() != &localPlayer->GetObject()) return;
  if (!cinematicManager || CinematicManager::IsCinematicRunning()) return;
  cinematicManager->StartCinematic({.text = "arcade_online_refusal",
                                    .characterName = "name_zavori",
                                    .voiceStyle = VoiceStyle::Zavori});
}

void ArcadeEntrance::HoldPlayer() {
  if (!localPlayer) return;
  localPlayer->SetActive(false);
  // Leftover speed is cleared before the bear is placed, so that it does not drift off
  // playerTarget while held.
  localPlayer->StopVelocity();
  localPlayer->SetPositionAndRotation(playerTarget->Position(), playerTarget->Rotation());
  if (game) game->SetRemovedPlayerUiRule(HUD_RULE, true);
  playerIn = true;
  if (!isExit) {
    if (HubManager::instance) HubManager::instance->ShowArcadeWindow(true);
  } else if (ArcadeManager::instance) {
    ArcadeManager::instance->ShowExitWindow(true);
  }
}

void ArcadeEntrance::CancelArcade() {
  // The shot from StartArcade lasts longer than the wait for the load, so this check keeps a late
  // cancel press from freeing the bear on the way out.
  if (CinematicManager::IsCinematicRunning()) return;
  if (game) game->SetRemovedPlayerUiRule(HUD_RULE, false);
  if (localPlayer) localPlayer->SetActive(true);
  // playerIn outlives the release by one physics update, so an enter reported as the bear is
  // switched on again is still ignored. Cleared at once, it could let the window reopen.
  QELUtils::InvokeAfterPhysicsUpdates(*this, 1, [this] { playerIn = false; });
  if (navManager) navManager->ShowCursor(false);
}

void ArcadeEntrance::StartArcade() {
  if (_isStarting) return;
  _isStarting = true;
  if (isExit) {
    QELUtils::TryDisableObject("Arcade UI/Hub");
    QELUtils::TryDisableObject("Arcade UI/Go back");
  } else {
    QELUtils::TryDisableObject("Hub UI/Arcade");
  }
  if (cinematicManager) {
    // The shot runs for 10 seconds and the load comes after 3, so the view stays on the screen
    // until the scene changes.
    cinematicManager->StartCinematic({.position = cameraPos->Position(),
                                      .rotation = EulerAngles(cameraPos->Rotation()),
                                      .cameraMode = CameraMode::Wait,
                                      .duration = SHOT_DURATION});
  }
  if (localPlayer) localPlayer->PlayArcadeAnimation();
  PlayParticles();
  QELUtils::Invoke(*this, LOAD_DELAY, [this] { LoadLevel(); });
}

void ArcadeEntrance::PlayParticles() const {
  const Object& self = GetObject();
  // The effects are expected at children 4 and 5, so reordering the cabinet's children changes
  // what plays. The loop stops early when there are fewer.
  for (int i = FIRST_PARTICLES_CHILD; i < FIRST_PARTICLES_CHILD + PARTICLES_CHILDREN; ++i) {
    if (i >= self.ChildCount()) break;
    if (auto* particles = self.Child(i).GetInChildren<ParticleSystem>(Inactive::Include))
      particles->Play();
  }
}

void ArcadeEntrance::LoadLevel() {
  if (isExit) {
    // The coins are counted before the load, while this scene's manager is still there. 500 is
    // enough for the achievement, and entering the arcade does not check it.
    const CoinsManager* coins = CoinsManager::instance;
    if (coins && coins->GetCurrentCoinCount() >= ARCADE_COINS_FOR_ACHIEVEMENT &&
        GamesServiceManager::instance) {
      GamesServiceManager::instance->UnlockAchievement(Settings::Text("achievements.arcadeCoins"));
    }
    // respawnPoint is static, so it outlives this scene and can be read in the hub.
    HubManager::respawnPoint = "Arcade";
  }
  LevelLoader::LoadLevel(isExit ? "hub" : "arcade", 0, /*useTransition=*/true,
                         /*saveCoins=*/true);
}

}  // namespace Qel
