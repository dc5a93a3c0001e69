/*
 * Carries out a bounce for the bear passed in: it tells the bear, raises the surface's event, and
 * plays a sound pitched by the vertical speed.
 */
#include "game/world/surfaces/BouncySurface.h"

#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"
#include "game/sound/AudioManager.h"

namespace Qel {
namespace {

constexpr float MIN_PITCH_BOUNCE = 0.9f;
constexpr float PITCH_VELOCITY_FACTOR = 0.025f;

}  // namespace

void BouncySurface::Describe(Type<BouncySurface>& type) {
  type.Field("bounceSoundEvent", &BouncySurface::bounceSoundEvent)
      .Field("entityPitchParam", &BouncySurface::entityPitchParam)
      .Field("onBounce", &BouncySurface::onBounce);
}

void BouncySurface::BouncePlayer(PlayerBearController& player) {
  player.OnPlayerBounceOnSurface();
  onBounce.Raise();
  // The minimum is negative, so adding it subtracts 12: a speed of 20 leaves 8, and a pitch of 0.9
  // + 8 * 0.025 = 1.1.
  const float spareSpeed = std::abs(player.GetVerticalVelocity()) + MIN_VELOCITY_FOR_BOUNCE;
  if (auto* sound = audioManager->CreateSoundEvent(bounceSoundEvent, GetObject().Position())) {
    sound->SetParam(entityPitchParam, MIN_PITCH_BOUNCE + spareSpeed * PITCH_VELOCITY_FACTOR);
  }
}

}  // namespace Qel
