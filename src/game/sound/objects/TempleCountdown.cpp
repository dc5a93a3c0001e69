/*
 * Plays a restartable countdown whose volume parameter follows the camera's environment: 1 on
 * entering the temple, 0 on entering anywhere else. Without an environment probe, the countdown
 * still plays but its volume is never set here.
 */
#include "game/sound/objects/TempleCountdown.h"

#include "engine/world/Type.h"
#include "game/sound/EnvironmentProbe.h"

namespace Qel {

void TempleCountdown::Describe(Type<TempleCountdown>& type) {
  type.Field("countdownSoundEvent", &TempleCountdown::countdownSoundEvent)
      .Field("countdownVolumeParam", &TempleCountdown::countdownVolumeParam)
      .Operation("PostCountdown", &TempleCountdown::PostCountdown);
}

void TempleCountdown::OnStart() {
  auto* probe = FindEnvironmentProbe();
  if (!probe) return;
  probe->OnEnvironmentChanged.Subscribe(
      this, [this](CameraEnvironmentType, CameraEnvironmentType entered) {
        SetParam(countdownVolumeParam, entered == CameraEnvironmentType::SandcombTemple ? 1 : 0);
      });
}

void TempleCountdown::OnDisable() {
  // The probe is looked up again, as no pointer to it is kept.
  if (auto* probe = FindEnvironmentProbe()) probe->OnEnvironmentChanged.Unsubscribe(this);
}

void TempleCountdown::PostCountdown() {
  // Stopping first keeps a repeated call from layering two countdowns.
  Stop(countdownSoundEvent);
  Post(countdownSoundEvent);
}

}  // namespace Qel
