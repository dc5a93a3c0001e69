// How sounds learn what kind of place the camera is in.
#pragma once

#include "game/camera/CameraEnvironment.h"

namespace Qel {

/// Null in a scene whose camera has none.
CameraEnvironmentProbe* FindEnvironmentProbe();

}  // namespace Qel
