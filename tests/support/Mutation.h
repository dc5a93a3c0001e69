// Damaged messages for tests of hostile input.
#pragma once

#include <random>

#include "rooms/NetValue.h"

namespace Qel {

/// One value of every kind.
inline NetValues AssortedValues() {
  return {NetValue(),
          true,
          uint8_t{200},
          -70'000,
          1.5f,
          "text",
          NetValues{1, NetValues{"deep"}},
          Bytes{1, 2},
          Vec2(1, 2),
          Vec3(1, 2, 3),
          NO_ROTATION,
          CustomValue{7, {1, 0, 0, 0}}};
}

/// Mostly small damage, so that much of it gets past the decoder to the logic behind.
inline Bytes Mutated(Bytes message, std::mt19937& chance) {
  do {
    const size_t at = chance() % message.size();
    switch (chance() % 8) {
      case 0: message.resize(at + 1); break;
      case 1: message.insert(message.begin() + at, chance() % 4 + 1, chance()); break;
      case 2: message[at] = chance(); break;
      case 3: message[at] = 0xff; break;
      case 4: message[at] = chance() % 5; break;
      default: message[at] ^= 1 << chance() % 8;
    }
  } while (chance() % 4 == 0);
  return message;
}

}  // namespace Qel
