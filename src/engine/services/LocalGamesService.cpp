/*
 * Keeps an account, scores, achievements and saved games as files under the storage folder, and
 * answers through delayed calls or the buttons of a service screen. Most state is read from disk
 * at each call; what lives in memory is whether the player is signed in and which saved games are
 * open. Signing in comes first, since without it reports, screens and saved games are refused. A
 * saved game must be opened before it is read or committed, and the commit closes it again.
 */
#include "engine/services/LocalGamesService.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Storage.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceScreen.h"

namespace Qel {
namespace {

using Json = nlohmann::json;

constexpr float ANSWER_DELAY = 0.2f;  // seconds, as a service far away would take
constexpr const char* SCREEN_TITLE = "Games service";

std::string AccountPath() { return Storage::PathOf("games/account.json"); }
std::string ProgressPath() { return Storage::PathOf("games/progress.json"); }

// A missing file, broken JSON and JSON that is not an object all read as an empty object, so
// callers can look up keys with defaults. The next write then starts the file afresh.
Json ReadJson(const std::string& path) {
  const auto text = Files::ReadAll(path);
  if (!text) return Json::object();
  Json read = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
  return read.is_object() ? read : Json::object();
}

bool WriteJson(const std::string& path, const Json& json) {
  // The replace handler matters for text that is not valid UTF-8: with the default one, dump would
  // throw.
  return Files::Replace(path, json.dump(2, ' ', false, Json::error_handler_t::replace));
}

std::string PlayerName() {
  const char* user = std::getenv("USER");
  // An unset or empty USER falls back to a fixed name, so there is always a first letter to
  // capitalise.
  std::string name = user && *user ? user : "Player";
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

// None means that the file does not exist. A file that exists but cannot be parsed still gives a
// game, with default values. The name comes from the caller, as the metadata does not hold it.
std::optional<SavedGame> ReadMetadata(const std::string& path, const std::string& name) {
  if (!Files::Exists(path)) return std::nullopt;
  const Json json = ReadJson(path);
  SavedGame game{.name = name};
  game.description = json.value("description", "");
  game.playedSeconds = json.value("playedSeconds", 0.0);
  game.modified = json.value("modified", int64_t{0});
  return game;
}

/// "ten_bears" reads "Ten bears".
std::string Readable(std::string id) {
  std::replace(id.begin(), id.end(), '_', ' ');
  if (!id.empty()) id[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(id[0])));
  return id;
}

// 83456 gives 1 minute, 83 % 60 = 23 seconds and 456 thousandths: "1:23.456".
std::string FormatTime(int64_t milliseconds) {
  return fmt::format("{}:{:02}.{:03}", milliseconds / 60000, milliseconds / 1000 % 60,
                     milliseconds % 1000);
}

std::string FormatPlayed(double seconds) {
  // Part minutes are dropped: 3930 s is 65 minutes and reads "1 h 05 min played".
  const int minutes = static_cast<int>(seconds / 60);
  return fmt::format("{} h {:02} min played", minutes / 60, minutes % 60);
}

/// A reply that may be left out.
template <class... Args>
GamesService::Reply<Args...> OrNothing(GamesService::Reply<Args...> reply) {
  // An empty reply becomes one that does nothing, so the buttons and delayed calls below can call
  // it without a check.
  if (reply) return reply;
  return [](Args...) {};
}

}  // namespace

// The extension may have two parts: "slot" with "conflict.json" gives
// games/saves/slot.conflict.json, the rival copy that OpenSavedGame settles. The name goes into
// the path as it is; OpenSavedGame is where unsuitable names are refused.
std::string LocalGamesService::SavedGamePath(const std::string& name, std::string_view extension) {
  return Storage::PathOf(fmt::format("games/saves/{}.{}", name, extension));
}

std::string LocalGamesService::DisplayName() const {
  return _isSignedIn ? ReadJson(AccountPath()).value("name", PlayerName()) : "";
}

void LocalGamesService::SignInSilently(const Referable& owner, Reply<SignInStatus> done) {
  // The flag in the account file outlasts the run, unlike _isSignedIn, and Finish sets it at the
  // first successful sign-in.
  const bool hasSignedInBefore = ReadJson(AccountPath()).value("signedIn", false);
  const SignInStatus status = !isReachable || failures.signIn || !hasSignedInBefore
                                  ? SignInStatus::Failed
                                  : SignInStatus::Success;
  // The outcome is settled above, but the player counts as signed in only when Finish runs. If the
  // owner goes first, neither happens.
  PlatformServices::Later(&owner, ANSWER_DELAY, [this, status, done] { Finish(status, done); });
}

void LocalGamesService::SignIn(const Referable& owner, Reply<SignInStatus> done) {
  if (!isReachable) {
    PlatformServices::Later(&owner, ANSWER_DELAY, [done] {
      if (done) done(SignInStatus::Failed);
    });
    return;
  }
  const Ref<const Referable> keeper(&owner);
  auto answer = [this, keeper, done](SignInStatus status) {
    // failures.signIn is read when a button is pressed, and it turns "Not now" into Failed as
    // well. With the owner gone, even a "Yes" signs nobody in.
    if (keeper) Finish(failures.signIn ? SignInStatus::Failed : status, done);
  };
  ServiceScreen::Open(SCREEN_TITLE,
                      fmt::format("Sign in as {}?\n\nYour achievements, best times and saved "
                                  "games are kept on this computer.",
                                  PlayerName()),
                      {},
                      {{"Yes, sign in", [answer] { answer(SignInStatus::Success); }},
                       {"Not now", [answer] { answer(SignInStatus::Canceled); }}});
}

// Both ways of signing in end here, so this is the one place that marks the player as signed in.
void LocalGamesService::Finish(SignInStatus status, const Reply<SignInStatus>& done) {
  if (status == SignInStatus::Success) {
    _isSignedIn = true;
    Json account = ReadJson(AccountPath());
    account["signedIn"] = true;
    // A name already in the file is kept, so a later change of USER does not rename the player.
    if (!account.contains("name")) account["name"] = PlayerName();
    // A failed write costs only the memory of this sign-in: the player stays signed in for this
    // run and `done` still gets Success.
    if (!WriteJson(AccountPath(), account)) Log::Warning("The games account could not be stored");
  }
  if (done) done(status);
}

// Scores and achievements

void LocalGamesService::ReportScore(const Referable& owner, const std::string& leaderboard,
                                    int64_t score, Reply<bool> done) {
  bool stored = false;
  if (_isSignedIn) {
    Json progress = ReadJson(ProgressPath());
    // Indexing creates the missing levels as null, and push_back turns a null into an array. Every
    // score is kept, repeats included; Scores puts them in order when read.
    progress["scores"][leaderboard].push_back(score);
    stored = WriteJson(ProgressPath(), progress);
  }
  // The score is already written; only the reply waits, so losing the owner does not lose the
  // score.
  PlatformServices::Later(&owner, ANSWER_DELAY, [done, stored] {
    if (done) done(stored);
  });
}

void LocalGamesService::ReportProgress(const Referable& owner, const std::string& achievement,
                                       double percent, Reply<bool> done) {
  bool stored = false;
  if (_isSignedIn) {
    Json progress = ReadJson(ProgressPath());
    Json& value = progress["achievements"][achievement];
    // The larger of the old and new values stays: with 40 stored, a report of 25 leaves 40, and
    // one of 250 is cut to 100. An achievement not seen before starts as null and counts as 0.
    value =
        std::max(value.is_number() ? value.get<double>() : 0.0, std::clamp(percent, 0.0, 100.0));
    stored = WriteJson(ProgressPath(), progress);
  }
  PlatformServices::Later(&owner, ANSWER_DELAY, [done, stored] {
    if (done) done(stored);
  });
}

double LocalGamesService::Progress(const std::string& achievement) const {
  const Json progress = ReadJson(ProgressPath());
  const auto found = progress.find("achievements");
  // The check has to come before the indexing below, because a const Json cannot add a missing
  // key.
  if (found == progress.end() || !found->contains(achievement)) return 0;
  const Json& value = (*found)[achievement];
  return value.is_number() ? value.get<double>() : 0;
}

std::vector<int64_t> LocalGamesService::Scores(const std::string& leaderboard) const {
  const Json progress = ReadJson(ProgressPath());
  std::vector<int64_t> scores;
  const auto found = progress.find("scores");
  if (found != progress.end() && found->contains(leaderboard)) {
    for (const Json& score : (*found)[leaderboard]) {
      if (score.is_number_integer()) scores.push_back(score.get<int64_t>());
    }
  }
  // Lowest first, since the scores are shown as times and the shortest is the best.
  std::sort(scores.begin(), scores.end());
  return scores;
}

void LocalGamesService::ShowLeaderboard(const std::string& leaderboard) {
  if (!_isSignedIn) return;
  std::vector<ScreenRow> rows;
  const std::vector<int64_t> scores = Scores(leaderboard);
  // At most the eight best times are listed, all under the current player's name, as this file
  // holds no one else's.
  for (size_t i = 0; i < std::min<size_t>(scores.size(), 8); ++i) {
    rows.push_back({fmt::format("{}.   {}   {}", i + 1, DisplayName(), FormatTime(scores[i]))});
  }
  const std::string message = rows.empty() ? "No times yet." : "";
  ServiceScreen::Open(fmt::format("Leaderboard {}", leaderboard), message, std::move(rows),
                      {{"Close", nullptr}});
}

void LocalGamesService::ShowAchievements() {
  if (!_isSignedIn) return;
  std::vector<ScreenRow> rows;
  const Json progress = ReadJson(ProgressPath());
  if (progress.contains("achievements")) {
    // Json objects keep their keys sorted, so the rows come in order of id, not in the order of
    // unlocking.
    for (const auto& [id, value] : progress["achievements"].items()) {
      const double percent = value.is_number() ? value.get<double>() : 0;
      rows.push_back({percent >= 100 ? fmt::format("{}   unlocked", Readable(id))
                                     : fmt::format("{}   {:.0f}%", Readable(id), percent)});
    }
  }
  const std::string message = rows.empty() ? "Nothing unlocked yet." : "";
  ServiceScreen::Open("Achievements", message, std::move(rows), {{"Close", nullptr}});
}

// Saved games

std::vector<SavedGame> LocalGamesService::SavedGames() const {
  std::vector<SavedGame> games;
  const std::string folder = Storage::PathOf("games/saves");
  for (const std::string& file : Files::List(folder)) {
    constexpr std::string_view SUFFIX = ".json";
    // Conflict copies also end in ".json" and would otherwise be listed as games named
    // "slot.conflict". Paths with a slash lie in folders below this one.
    if (!file.ends_with(SUFFIX) || file.ends_with(".conflict.json") ||
        file.find('/') != std::string::npos) {
      continue;
    }
    const std::string name = file.substr(0, file.size() - SUFFIX.size());
    if (auto game = ReadMetadata(folder + "/" + file, name)) games.push_back(*game);
  }
  // Newest first. Times are whole seconds, so two saves can tie; the name then decides, and the
  // order stays the same from one listing to the next.
  std::sort(games.begin(), games.end(), [](const SavedGame& a, const SavedGame& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.name > b.name;
  });
  return games;
}

void LocalGamesService::ShowSavedGames(const Referable& owner, const SavedGamesScreen& screen,
                                       Reply<SelectStatus, SavedGame> done) {
  // Done before either path, since ShowSavedGamesAgain and its buttons call `done` unchecked.
  done = OrNothing(std::move(done));
  if (!_isSignedIn) {
    PlatformServices::Later(&owner, 0, [done] { done(SelectStatus::Failed, {}); });
    return;
  }
  ShowSavedGamesAgain(owner, screen, std::move(done));
}

// Builds the list from disk and opens it. A deletion comes back here for a fresh list with the
// same `done`, which is called only when the player loads a game or closes the screen.
void LocalGamesService::ShowSavedGamesAgain(const Referable& owner, const SavedGamesScreen& screen,
                                            Reply<SelectStatus, SavedGame> done) {
  const Ref<const Referable> keeper(&owner);
  std::vector<ScreenRow> rows;
  std::vector<SavedGame> games = SavedGames();
  // The list is sorted newest first, so the oldest games are the ones cut off.
  if (static_cast<int>(games.size()) > screen.maxShown) games.resize(screen.maxShown);
  for (const SavedGame& game : games) {
    ScreenRow row{fmt::format("{}\n{}", game.description.empty() ? game.name : game.description,
                              FormatPlayed(game.playedSeconds))};
    row.choices.push_back({"Load", [keeper, done, game] {
                             if (keeper) done(SelectStatus::Selected, game);
                           }});
    if (screen.allowDelete) {
      // The screen settings are captured by value, because the button may be pressed long after
      // the caller's reference has ended.
      row.choices.push_back({"Delete", [this, keeper, screen, done, name = game.name] {
                               Delete(name);
                               // The game is deleted whether or not the owner is still there; only
                               // the new list needs the owner.
                               if (keeper) ShowSavedGamesAgain(*keeper, screen, done);
                             }});
    }
    rows.push_back(std::move(row));
  }
  const std::string message = rows.empty() ? "There are no saved games yet." : "";
  ServiceScreen::Open(screen.title, message, std::move(rows), {{"Close", [keeper, done] {
                                                                  if (keeper)
                                                                    done(SelectStatus::Closed, {});
                                                                }}});
}

void LocalGamesService::Delete(const std::string& name) {
  // The conflict copy must go too: left behind, it would be taken for the game itself at the next
  // OpenSavedGame, and the deleted save would return.
  for (const char* extension : {"json", "data", "png", "conflict.json", "conflict.data"}) {
    Files::Remove(SavedGamePath(name, extension));
  }
}

void LocalGamesService::OpenSavedGame(const Referable& owner, const std::string& name,
                                      Reply<RequestStatus, SavedGame> done) {
  done = OrNothing(std::move(done));
  // The name becomes part of a file name, so separators are refused. So are dots: the metadata of
  // a game named "a.conflict" would be the same file as the conflict copy of "a".
  const bool fails = !_isSignedIn || failures.open || name.empty() ||
                     name.find_first_of("/\\.") != std::string::npos;
  SavedGame game{.name = name};
  if (!fails) {
    std::optional<SavedGame> kept = ReadMetadata(SavedGamePath(name, "json"), name);
    const std::optional<SavedGame> rival = ReadMetadata(SavedGamePath(name, "conflict.json"), name);
    if (rival) {
      // With 1200 s played here and 1500 s in the rival, the rival's files replace these. On equal
      // times the game's own copy stays and the rival is removed. A rival without a kept game wins
      // outright.
      if (!kept || rival->playedSeconds > kept->playedSeconds) {
        Files::Move(SavedGamePath(name, "conflict.json"), SavedGamePath(name, "json"));
        Files::Move(SavedGamePath(name, "conflict.data"), SavedGamePath(name, "data"));
        kept = rival;
      } else {
        Files::Remove(SavedGamePath(name, "conflict.json"));
        Files::Remove(SavedGamePath(name, "conflict.data"));
      }
    }
    // With no copy on disk the answer is still Success, carrying the name alone. No file is made
    // until the first commit.
    if (kept) game = *kept;
    // Reading and committing both require this mark. It is set at once, before the delayed answer
    // arrives.
    _opened.insert(name);
  }
  PlatformServices::Later(&owner, ANSWER_DELAY, [done, fails, game] {
    done(fails ? RequestStatus::Failed : RequestStatus::Success, game);
  });
}

void LocalGamesService::ReadSavedGame(const Referable& owner, const SavedGame& game,
                                      Reply<RequestStatus, Bytes> done) {
  done = OrNothing(std::move(done));
  const bool fails = !_isSignedIn || failures.read || !_opened.contains(game.name);
  Bytes data;
  if (!fails) {
    const auto text = Files::ReadAll(SavedGamePath(game.name, "data"));
    // No data file leaves the bytes empty and is not a failure: that is how a newly made game
    // reads.
    if (text) data.assign(text->begin(), text->end());
  }
  PlatformServices::Later(&owner, ANSWER_DELAY, [done, fails, data = std::move(data)] {
    done(fails ? RequestStatus::Failed : RequestStatus::Success, data);
  });
}

void LocalGamesService::CommitSavedGame(const Referable& owner, const SavedGame& game,
                                        const SavedGameUpdate& update, Bytes data,
                                        Reply<RequestStatus, SavedGame> done) {
  done = OrNothing(std::move(done));
  bool fails = !_isSignedIn || failures.commit || !_opened.contains(game.name);
  // A refused commit hands back the game as it was passed in.
  SavedGame written = game;
  if (!fails) {
    written.playedSeconds = update.playedSeconds;
    written.description = update.description;
    written.modified = static_cast<int64_t>(std::time(nullptr));
    const Json metadata = {{"description", written.description},
                           {"playedSeconds", written.playedSeconds},
                           {"modified", written.modified}};
    // The data goes before the metadata, which is what SavedGames lists, so a new game is not
    // listed without its data. The first failure skips the writes after it, but those already made
    // stay.
    fails =
        !Files::Replace(SavedGamePath(game.name, "data"), AsText(data)) ||
        !WriteJson(SavedGamePath(game.name, "json"), metadata) ||
        (update.cover && !Files::Replace(SavedGamePath(game.name, "png"), AsText(*update.cover)));
    // The commit closes the game even when a write failed, so it must be opened again before
    // another read or commit. A commit refused above leaves it open.
    _opened.erase(game.name);
  }
  PlatformServices::Later(&owner, ANSWER_DELAY, [done, fails, written] {
    done(fails ? RequestStatus::Failed : RequestStatus::Success, written);
  });
}

}  // namespace Qel
