// Sums and scales of rotations taken as four plain numbers, for controllers that work on them.
#pragma once

#include "engine/base/Math.h"

namespace Qel::QuaternionExtensions {

/// All four components times `scale`.
Quat Multiply(Quat q, float scale);
/// Component by component.
Quat Subtract(Quat a, Quat b);
/// The rotation that takes `from` to `to`, the short way round (its w is never negative).
Quat RequiredRotation(Quat from, Quat to);

}  // namespace Qel::QuaternionExtensions
