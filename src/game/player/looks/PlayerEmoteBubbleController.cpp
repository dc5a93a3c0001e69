/*
 * Spawns an emote's bubble under emoteRoot and closes it when its time is up, when another
 * replaces it or when Tab is held. These paths share CloseBubble, which stops the timer and lets
 * go of the bubble. Each late frame then moves, turns and scales the holder itself, and the bubble
 * follows as its descendant.
 */
#include "game/player/looks/PlayerEmoteBubbleController.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/cosmetics/emotes/EmoteBubble.h"
#include "game/cosmetics/emotes/EmoteData.h"
#include "game/online/sync/NetworkPlayerController.h"

namespace Qel {
namespace {

/// The share of the view's height below which distance does not shrink a bubble.
constexpr float TARGET_VIEWPORT_HEIGHT = 0.075f;

}  // namespace

void PlayerEmoteBubbleController::Describe(Type<PlayerEmoteBubbleController>& type) {
  type.Field("emoteRoot", &PlayerEmoteBubbleController::emoteRoot, Required)
      .Field("playerHeadTransform", &PlayerEmoteBubbleController::playerHeadTransform)
      .Field("headOffset", &PlayerEmoteBubbleController::headOffset);
}

void PlayerEmoteBubbleController::OnLateFrame() {
  if (Input::IsHeld(Key::Tab)) CloseBubble();
  if (playerHeadTransform) FollowHead();
  if (cameraManager) FaceCamera();
}

void PlayerEmoteBubbleController::DisplayEmoteBubble(const EmoteData& emoteData) {
  if (!emoteData.bubbleTemplate) return;
  CloseBubble();
  Object& bubble = Instantiate(*emoteData.bubbleTemplate, emoteRoot.Get());
  bubble.SetLocalPosition(emoteData.offsetBubbleSpawn);
  _currentBubble = bubble.Require<EmoteBubble>();
  _currentBubble->owner = GetObject().GetInParents<NetworkPlayerController>();
  _currentBubble->OnEmoteStart(true);
  _bubbleStopRoutine = StartRoutine(WaitForBubbleStop());
}

void PlayerEmoteBubbleController::CloseBubble() {
  // A timer left running would close the next bubble too early.
  _bubbleStopRoutine.Stop();
  // Forgotten at once: closing it again would restart its shrinking.
  if (const auto bubble = std::exchange(_currentBubble, nullptr)) bubble->OnEmoteStop(true);
}

Routine PlayerEmoteBubbleController::WaitForBubbleStop() {
  co_await Seconds(_currentBubble->emoteDuration);
  CloseBubble();
}

void PlayerEmoteBubbleController::FollowHead() {
  // Only the head's height in the parent's space is used, so the bubble rises and sinks with the
  // head but does not sway sideways with it.
  const Vec3 head = GetObject().Parent()->InverseTransformPoint(playerHeadTransform->Position());
  GetObject().SetLocalPosition(VEC_UP * (head.y + headOffset));
}

void PlayerEmoteBubbleController::FaceCamera() {
  const Camera& camera = *cameraManager->mainCamera;
  const float distance = Distance(GetObject().Position(), camera.GetObject().Position());
  // The height of the view at this distance. With a field of view of 60 degrees, 10 units away
  // gives about 11.5, and 7.5% of that is below 1, so the base scale stays. At 20 units it is
  // about 23.1, and the scale grows by 1.73.
  const float viewHeight = distance * 2 * std::tan(camera.fieldOfView / 2 * DEG_TO_RAD);
  GetObject().SetRotation(camera.GetObject().Rotation());
  GetObject().SetLocalScale(Vec3(_baseScale * std::max(viewHeight * TARGET_VIEWPORT_HEIGHT, 1.0f)));
}

}  // namespace Qel
