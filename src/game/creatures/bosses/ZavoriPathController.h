// The course that the giant Zavori runs in the hive.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class PlayerZavoriController;

class ZavoriPathController : public QelBehaviour {
 public:
  void SetZavori(PlayerZavoriController&) {}
  void Activate() {}
  void KillAllEnemiesOnPath() {}
};

}  // namespace Qel
