// The platform's games service: silent sign-in at start and sign-in by hand on the title screen,
// achievements, best-time leaderboards, and the copies of the save file kept in the cloud. While
// the player is not signed in every operation quietly does nothing.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/world/Routine.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class MainMenuController;
enum class RequestStatus;
enum class SignInStatus;
struct SavedGame;

class GamesServiceManager : public QelBehaviour {
 public:
  enum class AuthenticationState { Loading, LoggedIn, LoggedOut };

  static void Describe(Type<GamesServiceManager>& type);
  void OnCreate() override;
  void OnDestroy() override;

  static AuthenticationState GetUserAuthenticationState() { return _currentState; }
  bool IsLoggedIn() const;
  std::string GetDisplayName() const;
  void LoginToGamesServiceManually();

  void UnlockAchievement(const std::string& id);
  /// Reports value out of max, as a percentage.
  void SetAchievementValue(const std::string& id, int value, int max);
  void PostToLeaderboard(int bearId, int millisecondTime);
  /// Bears 0 to 31 have a board each, ids from 100 share the hive's, and others have none.
  static std::string GetLeaderboardID(int bearId);
  void ShowLeaderboard(int bearId);
  void ShowAchievements();

  // The cloud

  /// The copy that follows every write of the save file.
  void AutoSaveToCloud();
  /// A dated copy with a picture, from the title screen.
  void SaveToCloud();
  /// Lets the player pick a copy to put in place of the save file.
  void ShowSaveUI();
  /// "QEL" and the local date and time, each number without leading zeros.
  static std::string CloudSaveName(const struct tm& local);

  static inline Ref<GamesServiceManager> instance;
  static constexpr int LEADERBOARD_COUNT = 32;

 private:
  /// What one cloud write carries from its opening to its commit, so that an automatic copy
  /// started meanwhile cannot change the name, kind or picture of a manual one.
  struct CloudWrite;

  void ProcessGamesServiceAuthentication(SignInStatus status);
  void OnNewSavedGameOpened(std::shared_ptr<CloudWrite> write, RequestStatus status,
                            const SavedGame& game);
  Routine GetScreenshot(std::shared_ptr<CloudWrite> write);
  void WriteNewSaveGame(std::shared_ptr<CloudWrite> write);
  void OnCloudWriteFailed(const CloudWrite& write);
  void OnSavedGameRead(RequestStatus status, const Bytes& data);
  static void SetTitleLoading(bool isLoading);

  static inline AuthenticationState _currentState = AuthenticationState::LoggedOut;
};

}  // namespace Qel
