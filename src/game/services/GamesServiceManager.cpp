/*
 * Puts the platform's games service behind one shared instance. Silent and manual sign-in both end
 * in ProcessGamesServiceAuthentication, which sets the static state and tells the title screen. A
 * cloud write is a chain of callbacks: open a saved game, take a picture if the copy is manual,
 * then commit, with one CloudWrite handed along by shared pointer. A restore runs the other way:
 * pick, open, read, then give the data to SaveManager.
 */
#include "game/services/GamesServiceManager.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/content/Settings.h"
#include "engine/platform/Bitmap.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/services/GamesService.h"
#include "engine/world/Type.h"
#include "game/core/save/SaveManager.h"
#include "game/menus/title/MainMenuController.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/services/TextureScale.h"

namespace Qel {
namespace {

using AuthenticationState = GamesServiceManager::AuthenticationState;

// The cover always has this size in pixels; the capture is stretched to it whatever the window's
// proportions.
constexpr int COVER_WIDTH = 1024, COVER_HEIGHT = 567;
constexpr int HIVE_BOARD_FROM = 100;
constexpr const char* AUTOSAVE_NAME = "AUTOSAVE";

// Can be null, and the title screen can go away between a request and its answer, so it is fetched
// again and checked at each use instead of being kept.
MainMenuController* Title() { return MainMenuController::instance; }

std::string LocalDateText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%c", &local);
  return text;
}

}  // namespace

struct GamesServiceManager::CloudWrite {
  bool isCloudAutoSave = true;
  std::string cloudFilename;
  // Filled by OnNewSavedGameOpened. The commit dereferences it, so WriteNewSaveGame must not run
  // before the opening has succeeded.
  std::shared_ptr<SavedGame> gameMetadata;
  // Stays empty for an automatic copy.
  std::optional<Bitmap> cloudSaveScreenshot;
};

void GamesServiceManager::Describe(Type<GamesServiceManager>& type) {
  type.Operation("ShowAchievements", &GamesServiceManager::ShowAchievements);
}

void GamesServiceManager::OnCreate() {
  // A second instance removes itself before it touches the shared state or starts a sign-in.
  if (instance && instance.Get() != this) {
    Destroy(GetObject());
    return;
  }
  instance = this;
  // The state is static and outlives the instance, so one created after a successful sign-in, or
  // while one is pending, does not ask again.
  if (_currentState != AuthenticationState::LoggedOut) return;
  _currentState = AuthenticationState::Loading;
  GamesService::Get().SignInSilently(
      *this, [this](SignInStatus status) { ProcessGamesServiceAuthentication(status); });
}

void GamesServiceManager::OnDestroy() {
  // A duplicate that destroys itself must not clear the pointer to the surviving instance.
  if (instance.Get() == this) instance = nullptr;
}

// Signing in

bool GamesServiceManager::IsLoggedIn() const { return GamesService::Get().IsSignedIn(); }
std::string GamesServiceManager::GetDisplayName() const {
  return GamesService::Get().DisplayName();
}

void GamesServiceManager::LoginToGamesServiceManually() {
  if (_currentState == AuthenticationState::LoggedIn || !GamesService::Get().IsReachable()) return;
  _currentState = AuthenticationState::Loading;
  if (Title()) Title()->ShowGamesServiceLoadingScreen();
  GamesService::Get().SignIn(
      *this, [this](SignInStatus status) { ProcessGamesServiceAuthentication(status); });
}

void GamesServiceManager::ProcessGamesServiceAuthentication(SignInStatus status) {
  const bool success = status == SignInStatus::Success;
  _currentState = success ? AuthenticationState::LoggedIn : AuthenticationState::LoggedOut;
  if (success) QELMultiplayerManager::UpdateLocalPlayerName();
  if (Title()) Title()->ShowGamesServiceLoginFeedback(success);
}

// Achievements and leaderboards

void GamesServiceManager::UnlockAchievement(const std::string& id) {
  if (!IsLoggedIn()) return;
  Log::Info("Unlock achievement {}", id);
  GamesService::Get().ReportProgress(*this, id, 100, [](bool success) {
    if (success) Log::Info("Report progress successful");
  });
}

void GamesServiceManager::SetAchievementValue(const std::string& id, int value, int max) {
  if (!IsLoggedIn() || max <= 0) return;
  // Clamped first, so 7 of 20 gives 35, 25 of 20 gives 100 and a negative value gives 0. The early
  // return for max keeps the divisor above zero, and 100.0 avoids integer division.
  const double percent = std::clamp(value, 0, max) * 100.0 / max;
  Log::Info("Set achievement {} to {}", id, percent);
  GamesService::Get().ReportProgress(*this, id, percent, [](bool success) {
    if (success) Log::Info("Report progress successful");
  });
}

std::string GamesServiceManager::GetLeaderboardID(int bearId) {
  // Tested before the range check, which would reject these ids.
  if (bearId >= HIVE_BOARD_FROM) return Settings::Text("leaderboards.hive");
  if (bearId < 0 || bearId >= LEADERBOARD_COUNT) return "";
  const auto boards = Settings::At("leaderboards.bears").As<std::vector<std::string>>();
  // The settings list may be shorter than LEADERBOARD_COUNT; a bear beyond its end has no board,
  // just like one out of range.
  return bearId < static_cast<int>(boards.size()) ? boards[bearId] : "";
}

void GamesServiceManager::PostToLeaderboard(int bearId, int millisecondTime) {
  if (!IsLoggedIn()) return;
  const std::string id = GetLeaderboardID(bearId);
  // A bear without a board is no error; its time is simply not posted.
  if (id.empty()) return;
  Log::Info("Posting time to {}", id);
  GamesService::Get().ReportScore(*this, id, millisecondTime, nullptr);
}

void GamesServiceManager::ShowLeaderboard(int bearId) {
  if (!IsLoggedIn()) return;
  const std::string id = GetLeaderboardID(bearId);
  Log::Info("Show leaderboard {}", id);
  GamesService::Get().ShowLeaderboard(id);
}

void GamesServiceManager::ShowAchievements() {
  if (IsLoggedIn()) GamesService::Get().ShowAchievements();
}

// The cloud

std::string GamesServiceManager::CloudSaveName(const std::tm& local) {
  // The tm fields count years from 1900 and months from 0: tm_year 124 and tm_mon 2 are written as
  // 2024 and 3.
  return fmt::format("QEL{}{}{}{}{}{}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour, local.tm_min, local.tm_sec);
}

void GamesServiceManager::AutoSaveToCloud() {
  if (!IsLoggedIn()) return;
  auto write = std::make_shared<CloudWrite>();
  write->isCloudAutoSave = true;
  // The name is fixed, so every automatic copy opens the same saved game, while manual copies are
  // named after the time.
  write->cloudFilename = AUTOSAVE_NAME;
  // The callback holds a share of the write, which keeps it alive after this method returns and
  // until the service answers.
  GamesService::Get().OpenSavedGame(*this, write->cloudFilename,
                                    [this, write](RequestStatus status, SavedGame game) {
                                      OnNewSavedGameOpened(write, status, game);
                                    });
}

void GamesServiceManager::SaveToCloud() {
  auto write = std::make_shared<CloudWrite>();
  write->isCloudAutoSave = false;
  if (Title()) {
    // Both ends of the chain undo this: the commit's callback on success and OnCloudWriteFailed on
    // failure. A new way out of the chain must do so too.
    Title()->EnableCloudButtons(false);
    Title()->SetGamesServiceLoading(true);
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  write->cloudFilename = CloudSaveName(local);
  GamesService::Get().OpenSavedGame(*this, write->cloudFilename,
                                    [this, write](RequestStatus status, SavedGame game) {
                                      OnNewSavedGameOpened(write, status, game);
                                    });
}

void GamesServiceManager::OnNewSavedGameOpened(std::shared_ptr<CloudWrite> write,
                                               RequestStatus status, const SavedGame& game) {
  if (status != RequestStatus::Success) return OnCloudWriteFailed(*write);
  // Copied, because the game passed in is only borrowed from the callback, and a manual copy goes
  // on after that callback has returned.
  write->gameMetadata = std::make_shared<SavedGame>(game);
  StartRoutine(GetScreenshot(write));
}

Routine GamesServiceManager::GetScreenshot(std::shared_ptr<CloudWrite> write) {
  // An automatic copy is written at once, without hiding the canvas or waiting for the end of the
  // frame.
  if (write->isCloudAutoSave) {
    WriteNewSaveGame(write);
    co_return;
  }
  Object* canvas = FindObject("Canvas");
  const bool wasShown = canvas && canvas->IsActive();
  if (canvas) canvas->SetActive(false);
  // Waiting until the frame is finished lets it be drawn without the canvas just hidden, so the
  // canvas stays out of the picture.
  co_await EndOfFrame();
  write->cloudSaveScreenshot = Graphics::Capture(Window::Size(), Overlays::Skip);
  // A canvas that was already hidden before the capture stays hidden.
  if (canvas && wasShown) canvas->SetActive(true);
  TextureScale::Point(*write->cloudSaveScreenshot, COVER_WIDTH, COVER_HEIGHT);
  WriteNewSaveGame(write);
}

void GamesServiceManager::WriteNewSaveGame(std::shared_ptr<CloudWrite> write) {
  SavedGameUpdate update;
  update.playedSeconds = SaveManager::GetPlayTime();
  update.description =
      (write->isCloudAutoSave ? "Last automatic save at " : "Saved game at ") + LocalDateText();
  if (!write->isCloudAutoSave && write->cloudSaveScreenshot)
    update.cover = write->cloudSaveScreenshot->EncodePng();
  // The save's bytes are fetched here, at the commit, not when the copy was asked for.
  GamesService::Get().CommitSavedGame(*this, *write->gameMetadata, update, SaveManager::GetBytes(),
                                      [this, write](RequestStatus status, SavedGame) {
                                        // The picture has been encoded by now, so its memory is
                                        // released whether or not the commit succeeded.
                                        write->cloudSaveScreenshot.reset();
                                        if (status != RequestStatus::Success)
                                          return OnCloudWriteFailed(*write);
                                        if (!write->isCloudAutoSave && Title()) {
                                          Title()->EnableCloudButtons(true);
                                          Title()->SetGamesServiceLoading(false);
                                        }
                                      });
}

void GamesServiceManager::OnCloudWriteFailed(const CloudWrite& write) {
  Log::Warning("The copy \"{}\" could not be written to the cloud", write.cloudFilename);
  if (write.isCloudAutoSave || !Title()) return;
  // A manual copy gives the title screen its buttons back.
  Title()->SetGamesServiceLoading(false);
  // After a failure the buttons come back only if the player is still signed in.
  Title()->EnableCloudButtons(IsLoggedIn());
}

void GamesServiceManager::ShowSaveUI() {
  if (!GamesService::Exists()) return;
  GamesService::Get().ShowSavedGames(
      *this,
      {.title = "Select saved game", .maxShown = 6, .allowCreate = false, .allowDelete = true},
      [this](SelectStatus status, SavedGame chosen) {
        // A cancelled or failed choice ends here, before the title screen is set to loading.
        if (status != SelectStatus::Selected) return;
        SetTitleLoading(true);
        GamesService::Get().OpenSavedGame(
            *this, chosen.name, [this](RequestStatus opened, SavedGame game) {
              if (opened != RequestStatus::Success) {
                // A failed opening takes the same path as a failed read, so the loading display is
                // taken back and the failure shown in one place.
                return OnSavedGameRead(opened, {});
              }
              GamesService::Get().ReadSavedGame(
                  *this, game,
                  [this](RequestStatus read, Bytes data) { OnSavedGameRead(read, data); });
            });
      });
}

void GamesServiceManager::OnSavedGameRead(RequestStatus status, const Bytes& data) {
  // Empty or unreadable data fails like a failed read, and leaves the save file as it was.
  bool restored = false;
  if (status == RequestStatus::Success && !data.empty()) {
    try {
      SaveManager::InitSave(AsText(data));
      // Reached only if InitSave did not throw; otherwise the flag stays false and the failure
      // branch below runs.
      restored = true;
    } catch (const std::exception& error) {
      Log::Warning("The cloud copy could not be read: {}", error.what());
    }
  }
  if (restored) {
    if (Title()) Title()->ReloadMenu();
    return;
  }
  SetTitleLoading(false);
  if (Title()) Title()->ShowCloudLoadFailed();
}

void GamesServiceManager::SetTitleLoading(bool isLoading) {
  if (Title()) Title()->SetGamesServiceLoading(isLoading);
}

}  // namespace Qel
