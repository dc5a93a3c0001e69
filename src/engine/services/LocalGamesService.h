// The games service of this computer: the account, scores, achievements and saved games live in
// the data folder under games/, and its screens are service screens.
//   games/account.json       whether the player has signed in, and as whom
//   games/progress.json      achievements' progress, and every leaderboard's scores
//   games/saves/NAME.json    a saved game's description, played time and date; NAME.data holds
//                            its bytes and NAME.png its cover. A copy that another device left
//                            in conflict with it is NAME.conflict.json and NAME.conflict.data.
#pragma once

#include <set>

#include "engine/services/GamesService.h"

namespace Qel {

class LocalGamesService : public GamesService {
 public:
  /// What the next requests should fail at, as a real service can.
  struct Failures {
    bool signIn = false;
    bool open = false;
    bool read = false;
    bool commit = false;
  };

  void SignInSilently(const Referable& owner, Reply<SignInStatus> done) override;
  void SignIn(const Referable& owner, Reply<SignInStatus> done) override;
  bool IsSignedIn() const override { return _isSignedIn; }
  std::string DisplayName() const override;
  bool IsReachable() const override { return isReachable; }

  void ReportScore(const Referable& owner, const std::string& leaderboard, int64_t score,
                   Reply<bool> done) override;
  void ReportProgress(const Referable& owner, const std::string& achievement, double percent,
                      Reply<bool> done) override;
  void ShowLeaderboard(const std::string& leaderboard) override;
  void ShowAchievements() override;

  void ShowSavedGames(const Referable& owner, const SavedGamesScreen& screen,
                      Reply<SelectStatus, SavedGame> done) override;
  void OpenSavedGame(const Referable& owner, const std::string& name,
                     Reply<RequestStatus, SavedGame> done) override;
  void ReadSavedGame(const Referable& owner, const SavedGame& game,
                     Reply<RequestStatus, Bytes> done) override;
  void CommitSavedGame(const Referable& owner, const SavedGame& game, const SavedGameUpdate& update,
                       Bytes data, Reply<RequestStatus, SavedGame> done) override;

  /// Achievement progress in percent; 0 for one never reported.
  double Progress(const std::string& achievement) const;
  /// Lowest first.
  std::vector<int64_t> Scores(const std::string& leaderboard) const;
  /// Every saved game, the latest first.
  std::vector<SavedGame> SavedGames() const;
  static std::string SavedGamePath(const std::string& name, std::string_view extension);

  bool isReachable = true;
  Failures failures;

 private:
  void Finish(SignInStatus status, const Reply<SignInStatus>& done);
  void ShowSavedGamesAgain(const Referable& owner, const SavedGamesScreen& screen,
                           Reply<SelectStatus, SavedGame> done);
  void Delete(const std::string& name);

  bool _isSignedIn = false;
  std::set<std::string> _opened;
};

}  // namespace Qel
