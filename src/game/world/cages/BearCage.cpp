/*
 * Keeps a bear locked up until the local player strikes the cage with its key in hand or enough
 * coins collected. OnAttackHit leads to OpenCage, which announces and records the rescue, plays
 * the release and, for the local opener, stages a camera shot with the opener moved aside.
 * OnResumeLevel later shrinks cage and bear away. CatchUpOnRescue takes the short way: it records
 * the rescue and hides the cage. Both ways check _isOpen first and set it through RecordRescue, so
 * a cage counts as rescued once at most.
 */
#include "game/world/cages/BearCage.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/base/Lists.h"
#include "engine/content/Settings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/camera/cinematic/CinematicTrigger.h"
#include "game/core/GameLayers.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/progression/BearsData.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/progression/LevelRecord.h"
#include "game/core/save/SaveManager.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/creatures/npcs/HeadLook.h"
#include "game/menus/windows/SavedBearUI.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerBearController.h"
#include "game/services/GamesServiceManager.h"
#include "game/world/cages/BearGate.h"
#include "game/world/cages/KeyHelper.h"
#include "game/world/collectibles/KeysManager.h"
#include "game/world/triggers/InteractionHelper.h"
#include "game/world/triggers/LevelTutorialTrigger.h"

namespace Qel {
namespace {

constexpr int SPARE_COINS = 25;  // that the coin cage lets a player miss
constexpr int FIRST_BEAR_ID = 0;
constexpr float HEAD_LOOK_PAUSE = 2;  // seconds
constexpr Vec3 CAMERA_OFFSET{0, 3, 6};
constexpr Vec3 CAMERA_ANGLES{20, 180, 0};
constexpr float CAGE_SHRINK_DURATION = 1;
constexpr float BEAR_VANISH_DURATION = 0.25f;
constexpr float BEAR_VANISH_STRETCH = 5;

// Where the opener may stand for the rescue shot, in the cage's space, best first: on the screen's
// left of the cage, which the rescue screen leaves free, then its right, then behind it.
constexpr Vec3 PLACES_BESIDE[]{
    {2.3f, 0, 0.6f}, {2.3f, 0, -0.9f}, {-2.3f, 0, 0.6f}, {-2.3f, 0, -0.9f}, {0, 0, -2.6f}};
constexpr float GROUND_SEARCH = 1.2f;   // up and down from the cage's floor
constexpr float MIN_GROUND_UP = 0.75f;  // of a ground normal: about 40 degrees of slope
constexpr float CLEARANCE = 0.05f;

void ReportAchievements() {
  GamesServiceManager* service = GamesServiceManager::instance;
  if (!service) return;
  // OpenCage records the rescue before it calls this, so the total already includes the bear just
  // freed.
  const int total = QelBehaviour::gameSaveData().GetTotalSavedBearsCount();
  service->UnlockAchievement(Settings::Text("achievements.firstRescue"));
  service->SetAchievementValue(Settings::Text("achievements.tenBears"), total, 10);
  service->SetAchievementValue(Settings::Text("achievements.twentyBears"), total, 20);
}

}  // namespace

void BearCage::Describe(Type<BearCage>& type) {
  type.Field("bearID", &BearCage::bearID, Required)
      .Field("isUsingKey", &BearCage::isUsingKey)
      .Field("bearModel", &BearCage::bearModel, Required)
      .Field("bearHeadLookScript", &BearCage::bearHeadLookScript)
      .Field("cageModel", &BearCage::cageModel, Required)
      .Field("transparentCageMaterial", &BearCage::transparentCageMaterial, Required)
      .Field("materialsToReplace", &BearCage::materialsToReplace)
      .Field("keyShapeRenderer", &BearCage::keyShapeRenderer, Required)
      .Field("interactionHelper", &BearCage::interactionHelper)
      .Field("cageCoin", &BearCage::cageCoin)
      .Field("coinCountDisplay", &BearCage::coinCountDisplay);
}

// Closed

void BearCage::OnStart() {
  if (cageCoin) SetUpCoinSign();
  // Read before this visit can save the bear, so that OnResumeLevel can still tell a first rescue
  // from a repeated one.
  _wasAlreadySaved = LevelRecord::IsKept() && gameSaveData().IsBearSaved(bearID);
  if (_wasAlreadySaved) MakeTransparent();
  if (auto* cosmetics = bearModel->Get<BearCosmetics>()) {
    cosmetics->SetOutfit(BearsData::GetBearData(bearID).outfit);
  }
}

void BearCage::ShowKeyShape(const KeyShapeData& shape) {
  keyShapeRenderer->SetMesh(shape.shapeMesh);
  keyShapeRenderer->SetMaterial(shape.keyColorMaterial, KeyShapeData::COLOR_SLOT);
}

int BearCage::GetRequiredCoinCount() {
  // With 100 coins in the level, 75 are enough. The sign and CanBeOpened both ask here, so they
  // agree.
  return CoinsManager::instance->GetMaxCoinsCount() - SPARE_COINS;
}

void BearCage::SetUpCoinSign() {
  cageCoin->SetActive(!isUsingKey);
  if (isUsingKey) return;
  CoinsManager::instance->onCoinCollectedEvent.Subscribe(this, &BearCage::UpdateCoinDisplay);
  // The event comes only with the next coin; until then the sign would lack its numbers.
  UpdateCoinDisplay();
}

void BearCage::UpdateCoinDisplay() {
  coinCountDisplay->SetText(
      fmt::format("{}/{}", CoinsManager::instance->GetCurrentCoinCount(), GetRequiredCoinCount()));
}

void BearCage::MakeTransparent() {
  for (Renderer* renderer : cageModel->GetObject().GetAllInChildren<Renderer>()) {
    // Only renderers whose material is listed are changed; other parts of the cage keep theirs.
    if (Contains(materialsToReplace, renderer->SharedMaterial())) {
      renderer->SetMaterial(transparentCageMaterial);
    }
  }
}

bool BearCage::CanBeOpened() const {
  // This also guards the use of localPlayer's keys below.
  if (_isOpen || !localPlayer) return false;
  return isUsingKey ? localPlayer->keysManager->HasKey(bearID)
                    : CoinsManager::instance->GetCurrentCoinCount() >= GetRequiredCoinCount();
}

void BearCage::OnAttackOverlap(PlayerAttackController& /*attackOrigin*/, bool overlap) {
  if (interactionHelper) interactionHelper->ShowActionHelper(overlap && CanBeOpened());
}

void BearCage::OnAttackHit(PlayerAttackController& attackOrigin) {
  if (CinematicManager::IsCinematicRunning() || !CanBeOpened()) return;
  // CanBeOpened judged the local player's keys and coins, so another bear's blow must not profit
  // from them.
  if (&attackOrigin.GetOwner() == localPlayer.Get()) OpenCage(*localPlayer);
}

// The rescue

void BearCage::OpenCage(PlayerBearController& openingPlayer) {
  if (_isOpen) return;
  // Listeners hear of the opening before RecordRescue runs, so IsOpen() is still false for them
  // and the save does not have the bear yet.
  OnAnyCageOpened.Raise(bearID);
  OnCageOpened.Raise(openingPlayer);
  RecordRescue();

  const bool isLocal = openingPlayer.IsLocalPlayer();
  if (isLocal) {
    // Stopped before the rescue screen comes up, since that stores the best time.
    TimerManager::instance->StopTimer();
    game->ResetEnemiesPos();
    game->SetCurrentCage(this);
  }
  openingPlayer.OnOpenedCage();
  // This has to come before ShowRescueScreen: it switches off the cage's collider, which could
  // otherwise get in the way when StandOpenerAside looks for room and a clear line from the cage's
  // middle.
  PlayRelease();
  if (isLocal) {
    ShowRescueScreen(openingPlayer);
    if (LevelRecord::IsKept()) ReportAchievements();
  }
  if (isUsingKey) {
    openingPlayer.keysManager->RemoveKey(bearID);
    if (KeyHelper::instance) KeyHelper::instance->RemoveCage();
  }
  // Last, so that the best time that the screen has stored is written too.
  SaveManager::SaveFileToDisk();
}

void BearCage::CatchUpOnRescue() {
  if (_isOpen) return;
  // Unlike OpenCage, this raises neither opening event and takes no key.
  RecordRescue();
  GetObject().SetActive(false);
  SaveManager::SaveFileToDisk();
}

void BearCage::RecordRescue() {
  _isOpen = true;
  if (LevelRecord::IsKept()) gameSaveData().SetBearSaved(bearID, true);
  // Counted at the gate even where no record is kept.
  if (BearGate::instance) BearGate::instance->CountRescue();
}

void BearCage::PlayRelease() {
  Require<Collider>().SetEnabled(false);
  cageModel->SetEnabled(true);
  cageModel->Play();
  bearModel->SetTrigger("free");
  if (!bearHeadLookScript) return;
  bearHeadLookScript->SetEnabled(false);
  QELUtils::Invoke(*this, HEAD_LOOK_PAUSE, [this] { bearHeadLookScript->SetEnabled(true); });
}

// The blow leaves the opener by the lock, which is just where the shot is taken from, so the
// bear would hide the freed one. It steps aside onto free ground within sight of the cage, and
// turns to the camera.
void BearCage::StandOpenerAside(PlayerBearController& opener, Vec3 cameraPosition) const {
  const Object& cage = GetObject();
  const CapsuleCollider& capsule = opener.GetCapsule();
  const float radius = capsule.Radius(), height = capsule.Height();
  // Players are left out, or the opener's own capsule could block a place close to where it
  // stands.
  const LayerMask blocking = QELUtils::GetCollisionMaskForLayer(LAYER_PLAYER).Without(LAYER_PLAYER);
  const Vec3 middle = cage.Position() + VEC_UP * (height / 2);
  const auto hasRoom = [&](Vec3 feet) {
    // These are the centres of the capsule's round ends: for a height of 2 and a radius of 0.5
    // they lie 0.5 and 1.5 above the feet.
    const Vec3 bottom = feet + VEC_UP * radius, top = feet + VEC_UP * (height - radius);
    return Physics::OverlapCapsule(bottom, top, radius, blocking).empty() &&
           !Physics::Linecast(middle, feet + VEC_UP * (height / 2), blocking);
  };
  // The first place that passes every test is taken. If none does, the opener stays where it is.
  for (const Vec3& place : PLACES_BESIDE) {
    const Vec3 above = cage.Position() + cage.TransformDirection(place) + VEC_UP * GROUND_SEARCH;
    // Starts 1.2 above the cage's floor and reaches 2.4 down, so it finds ground up to 1.2 higher
    // or lower than the cage.
    const auto ground =
        Physics::Raycast(above, -VEC_UP, 2 * GROUND_SEARCH, opener.GetGroundLayers());
    // The upward part of a unit normal is the cosine of the slope: 30 degrees gives 0.87 and
    // passes, 45 gives 0.71 and does not.
    if (!ground || ground->normal.y < MIN_GROUND_UP) continue;
    // The small lift keeps the capsule off the ground below it, which hasRoom could otherwise take
    // for an obstacle.
    const Vec3 feet = ground->point + VEC_UP * CLEARANCE;
    if (!hasRoom(feet)) continue;
    opener.SetPositionAndRotation(feet, LookRotation(Horizontal(cameraPosition - feet)));
    return;
  }
}

void BearCage::ShowRescueScreen(PlayerBearController& opener) {
  game->savedBearUI->OnBearSaved(this, false);
  Cinematic shot;
  // The camera goes 3 up and 6 out along the cage's forward axis, then turns 180 degrees to look
  // back and 20 down. Over those 6 it drops about 2.2, so it aims some 0.8 above the cage's floor.
  shot.position = GetObject().Position() + GetObject().TransformDirection(CAMERA_OFFSET);
  shot.rotation = EulerAngles(GetObject().Rotation() * Euler(CAMERA_ANGLES));
  shot.cameraMode = CameraMode::Wait;
  // The shot has no length of its own and lasts until something ends it.
  shot.duration = Cinematic::UNTIL_ENDED;
  StandOpenerAside(opener, shot.position);
  cinematicManager->StartCinematic(shot);
}

// Afterwards

void BearCage::OnResumeLevel() {
  DispawnCage();
  // Raised when the shrinking has only begun; the cage's object is still active at this point.
  OnDispawnCage.Raise();
  const LevelTutorialTrigger* tutorial = LevelTutorialTrigger::instance;
  // The exit cinematic belongs to the very first rescue, so a player who had saved this bear
  // before the level started does not see it again.
  if (bearID == FIRST_BEAR_ID && !_wasAlreadySaved && tutorial && tutorial->levelExitCinematic) {
    tutorial->levelExitCinematic->TriggerCinematic();
  }
}

void BearCage::DispawnCage() {
  // The object is switched off after 1 second. The bear's tween takes 0.25, so it is over well
  // before that.
  Tweens::Scale(cageModel->GetObject(), 0.0f, CAGE_SHRINK_DURATION)
      .SetEase(Ease::InQuad)
      .OnComplete(this, [this] { GetObject().SetActive(false); });
  Object& bear = bearModel->GetObject();
  // The target has no width or depth and five times the height: a bear with a vertical scale of
  // 1.2 ends at (0, 6, 0), drawn out into a line.
  Tweens::Scale(bear, VEC_UP * bear.LocalScale().y * BEAR_VANISH_STRETCH, BEAR_VANISH_DURATION);
}

}  // namespace Qel
