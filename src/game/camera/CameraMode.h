// Which of the camera manager's cameras a staged moment uses.
#pragma once

namespace Qel {

enum class CameraMode { Free, Fixed, Focus, Wait };

}  // namespace Qel
