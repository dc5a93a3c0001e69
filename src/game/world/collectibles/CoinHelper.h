// The coin detector: an arrow over the local player that points to the nearest coin. It is a reward
// that lasts to the end of the first visit in which a coin is collected.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class CoinHelper : public QelBehaviour {
 public:
  static void Describe(Type<CoinHelper>& type);
  void OnStart() override;
  void OnLateFrame() override;

 private:
  Vec3 offset{0, 2.4f, 0};
};

}  // namespace Qel
