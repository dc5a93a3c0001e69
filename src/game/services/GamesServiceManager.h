// Sign-in, leaderboards, achievements and the cloud copy of the save.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class GamesServiceManager : public QelBehaviour {
 public:
  void UnlockAchievement(const std::string& /*id*/) {}
  void SetAchievementValue(const std::string& /*id*/, int /*value*/, int /*max*/) {}
  bool IsLoggedIn() const { return false; }
  std::string GetDisplayName() const { return {}; }
  enum class AuthenticationState { Loading, LoggedIn, LoggedOut };

  static AuthenticationState GetUserAuthenticationState() { return AuthenticationState::LoggedOut; }
  void LoginToGamesServiceManually() {}
  void ShowAchievements() {}
  void ShowLeaderboard(int /*bearId*/) {}
  void SaveToCloud() {}
  void ShowSaveUI() {}
  void PostToLeaderboard(int /*bearId*/, int /*millisecondTime*/) {}
  void AutoSaveToCloud() {}

  static inline Ref<GamesServiceManager> instance;
};

}  // namespace Qel
