// A wall that stays up, saying how many are missing, until the whole party stands in a proximity
// volume. Alone there is no wall.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class PlayersProximityController;
class Text;

class PlayersProximityBarrier : public QelBehaviour {
 public:
  static void Describe(Type<PlayersProximityBarrier>& type);
  void OnStart() override;

  void OnProximityControllerUpdated(int proximityPlayersCount, int maxPlayersCount);

 private:
  Ref<PlayersProximityController> playersProximityController;
  Ref<Object> barrier;
  Ref<Text> barrierText;
};

}  // namespace Qel
