/*
 * Fades a hidden picture by the camera's distance and celebrates when the local player's bear
 * touches it. OnStart loads the picture and picks its strength from the save, and OnFrame fades it
 * until it is collected. Celebrate hides the bear, starts the close-up and the banner, saves the
 * find and waits, then brings the bear back and destroys the sticker.
 */
#include "game/world/collectibles/Sticker.h"

#include <fmt/core.h>

#include "engine/animation/AnimationPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/progression/LevelRecord.h"
#include "game/core/save/SaveGame.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float FOUND_BEFORE_VISIBILITY = 0.5f;
constexpr float FULL_STRENGTH_DISTANCE = 5;
constexpr float INVISIBLE_DISTANCE = 25;
constexpr float CLOSE_UP_DISTANCE = 2;

void ShowBear(bool show) {
  PlayerBearController* bear = QelBehaviour::localPlayer;
  if (!bear) return;
  bear->SetActive(show);
  bear->GetObject().SetLocalScale(show ? VEC_ONE : VEC_ZERO);
}

void Replay(AnimationPlayer& animation) {
  animation.Stop();
  animation.Play();
}

}  // namespace

void Sticker::Describe(Type<Sticker>& type) {
  type.Field("stickerID", &Sticker::stickerID, Required);
}

void Sticker::OnStart() {
  _picture = GetObject().Child(0).Require<Renderer>();
  _picture->OwnMaterial()->texture = Texture::Load(fmt::format("stickers/{}", stickerID));
  // Where no record is kept the save is not asked, and the picture has its full strength.
  const bool wasFound = LevelRecord::IsKept() && gameSaveData().IsStickerCollected(stickerID);
  maxVisibility = wasFound ? FOUND_BEFORE_VISIBILITY : 1;
}

void Sticker::OnFrame() {
  const Camera* camera = Camera::Main();
  if (isCollected || !camera || !_picture->IsVisible()) return;
  const float sqrDistance = SqrDistance(GetObject().Position(), camera->GetObject().Position());
  // Squares spare the root but make the fade uneven: at 15 units it is (225 - 25) / (625 - 25), a
  // third and not a half.
  const float fade = (sqrDistance - Square(FULL_STRENGTH_DISTANCE)) /
                     (Square(INVISIBLE_DISTANCE) - Square(FULL_STRENGTH_DISTANCE));
  // The fade is subtracted, not multiplied, so a sticker found before vanishes at about 18 units,
  // where the fade reaches 0.5, and a new one at 25. Nearer than 5 the fade is slightly negative,
  // and the clamp keeps a new one at 1.
  _picture->SetTint(COLOR_WHITE.WithAlpha(Clamp01(maxVisibility - fade)));
}

void Sticker::OnTriggerEnter(Collider& other) {
  if (isCollected || !other.GetObject().HasTag("Player")) return;
  const auto* bear = other.GetObject().GetInParents<PlayerBearController>();
  if (bear && bear->IsLocalPlayer()) StartRoutine(Celebrate());
}

Routine Sticker::Celebrate() {
  game->ExitPauseMenu();
  // Turns away further touches during the wait and stops OnFrame, so the picture keeps its last
  // tint in the close-up.
  isCollected = true;
  ShowBear(false);
  StartCloseUp();
  Replay(Require<AnimationPlayer>());
  const Ref banner = &game->GetObject().Child("Canvas/Sticker Found");
  banner->SetActive(true);
  Replay(banner->Require<AnimationPlayer>());
  // Saved before the wait, so that leaving during those four seconds does not lose the find.
  if (LevelRecord::IsKept()) gameSaveData().SetStickerCollected(stickerID);

  co_await Seconds(ANIM_DURATION);
  ShowBear(true);
  banner->SetActive(false);
  Destroy(GetObject());
}

void Sticker::StartCloseUp() {
  Cinematic shot;
  // Two units behind the sticker and turned the same way, so the camera looks straight at it.
  shot.position = GetObject().Position() - GetObject().Forward() * CLOSE_UP_DISTANCE;
  shot.rotation = EulerAngles(GetObject().Rotation());
  shot.cameraMode = CameraMode::Wait;
  // As long as the wait in Celebrate, so that the bear returns when the shot ends.
  shot.duration = ANIM_DURATION;
  cameraManager->EnableSmoothTransition(true);
  cinematicManager->StartCinematic(shot);
}

}  // namespace Qel
