// The platform's games service: who is signed in, their scores and achievements, and the saved
// games that follow them from device to device.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Service.h"

namespace Qel {

enum class SignInStatus { Success, Canceled, Failed };
enum class RequestStatus { Success, Failed };
enum class SelectStatus { Selected, Closed, Failed };

struct SavedGame {
  std::string name;
  std::string description;
  double playedSeconds = 0;
  /// Seconds since 1970 of the last commit.
  int64_t modified = 0;
};

struct SavedGameUpdate {
  double playedSeconds = 0;
  std::string description;
  /// A PNG; none keeps the cover that the game has.
  std::optional<Bytes> cover;
};

struct SavedGamesScreen {
  std::string title;
  int maxShown = 6;
  bool allowCreate = false;
  bool allowDelete = true;
};

/// Every answer comes on a later frame, on the main thread, and is dropped once `owner` is gone.
class GamesService : public Service<GamesService> {
 public:
  template <class... Args>
  using Reply = std::function<void(Args...)>;

  virtual ~GamesService() = default;

  /// Without asking: succeeds only for a player who has signed in before.
  virtual void SignInSilently(const Referable& owner, Reply<SignInStatus> done) = 0;
  /// Shows the service's sign-in screen.
  virtual void SignIn(const Referable& owner, Reply<SignInStatus> done) = 0;
  virtual bool IsSignedIn() const = 0;
  virtual std::string DisplayName() const = 0;
  /// Whether the device can reach the service at all.
  virtual bool IsReachable() const = 0;

  virtual void ReportScore(const Referable& owner, const std::string& leaderboard, int64_t score,
                           Reply<bool> done) = 0;
  /// `percent` is 0 to 100; progress never goes back.
  virtual void ReportProgress(const Referable& owner, const std::string& achievement,
                              double percent, Reply<bool> done) = 0;
  virtual void ShowLeaderboard(const std::string& leaderboard) = 0;
  virtual void ShowAchievements() = 0;

  virtual void ShowSavedGames(const Referable& owner, const SavedGamesScreen& screen,
                              Reply<SelectStatus, SavedGame> done) = 0;
  /// Opens a saved game, made empty when there is none of that name. Of copies that conflict, the
  /// one with the longest played time wins.
  virtual void OpenSavedGame(const Referable& owner, const std::string& name,
                             Reply<RequestStatus, SavedGame> done) = 0;
  virtual void ReadSavedGame(const Referable& owner, const SavedGame& game,
                             Reply<RequestStatus, Bytes> done) = 0;
  virtual void CommitSavedGame(const Referable& owner, const SavedGame& game,
                               const SavedGameUpdate& update, Bytes data,
                               Reply<RequestStatus, SavedGame> done) = 0;
};

}  // namespace Qel
