// How a state shows its bear: through the player's camera if it is the local one, and under a name
// tag if it is not. Each of these does nothing for the other kind of bear.
#pragma once

namespace Qel {

class CameraController;
class PlayerBearController;

namespace Framing {

/// Null for a remote bear, and between scenes.
CameraController* CameraOf(const PlayerBearController& bear);
void SetCamera(const PlayerBearController& bear, float minDistance, float maxDistance,
               float headOffset);
void ResetCamera(const PlayerBearController& bear);
void ShowNametag(const PlayerBearController& bear, bool show);

}  // namespace Framing
}  // namespace Qel
