// Sign-in, leaderboards, achievements and the cloud copy of the save.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class GamesServiceManager : public QelBehaviour {
 public:
  bool IsLoggedIn() const { return false; }
  std::string GetDisplayName() const { return {}; }
  void PostToLeaderboard(int /*bearId*/, int /*millisecondTime*/) {}
  void AutoSaveToCloud() {}

  static inline Ref<GamesServiceManager> instance;
};

}  // namespace Qel
