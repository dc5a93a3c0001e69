// Where sound goes.
#pragma once

namespace Qel {

enum class SoundDevice {
  /// Nothing is synthesised, but sounds last as long as they would.
  None,
  Speakers,
  /// Into memory, on request, to be measured.
  Loopback,
};

}  // namespace Qel
