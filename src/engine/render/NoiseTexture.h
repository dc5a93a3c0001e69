// The tiling noise that skies, water and ground are made of.
#pragma once

#include "engine/platform/Bitmap.h"

namespace Qel {

/// shaders/common.glsl says what each channel holds.
Bitmap MakeNoise();

}  // namespace Qel
