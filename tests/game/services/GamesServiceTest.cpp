/*
 * Checks what the game reports to the games service, and two helpers for cloud saves: the name of
 * a save and the scaling of a picture. The service tests create a manager, sign in through the
 * service's screen, report values and read back what the service stored. The helper tests need no
 * running game and call the static functions directly. Reports take effect only while signed in,
 * so the order of signing in and reporting decides the result.
 */
#include <ctime>

#include "engine/platform/Bitmap.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceScreen.h"
#include "game/services/GamesServiceManager.h"
#include "game/services/TextureScale.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct GamesServiceTest : GameTest {
  LocalGamesService& games = PlatformServices::LocalGames();

  GamesServiceManager& Start() {
    Load("[{name: Games, GamesServiceManager: {}}]");
    Wait(0.5f);
    return *GamesServiceManager::instance;
  }
  // The screen appears a frame after the request, and the answer takes another frame to reach the
  // manager. Without the first frame there would be no screen to choose on.
  void SignIn(GamesServiceManager& manager) {
    manager.LoginToGamesServiceManually();
    Frames();
    ServiceScreen::Front()->Choose("Yes, sign in");
    Frames();
  }
};

TEST_F(GamesServiceTest, AchievementsAreReportedAsPercentagesOnlyWhileSignedIn) {
  GamesServiceManager& manager = Start();
  EXPECT_EQ(GamesServiceManager::GetUserAuthenticationState(),
            GamesServiceManager::AuthenticationState::LoggedOut);  // nobody signed in before
  // This report is made while signed out and must still read 0 after signing in: it is dropped,
  // not kept for later.
  manager.UnlockAchievement("early");
  SignIn(manager);
  EXPECT_EQ(GamesServiceManager::GetUserAuthenticationState(),
            GamesServiceManager::AuthenticationState::LoggedIn);
  manager.UnlockAchievement("first");
  // Values become percentages held within 0 to 100: 12 of 10 gives 100, -3 of 20 gives 0, and 5 of
  // 20 gives 25.
  for (const auto& [id, value, max] : {std::tuple("a", 12, 10), {"b", -3, 20}, {"c", 5, 20}})
    manager.SetAchievementValue(id, value, max);
  Wait(0.5f);
  EXPECT_EQ(games.Progress("early"), 0);
  EXPECT_EQ(games.Progress("first"), 100);
  EXPECT_EQ(games.Progress("a"), 100);
  EXPECT_EQ(games.Progress("b"), 0);
  EXPECT_EQ(games.Progress("c"), 25);
}

TEST_F(GamesServiceTest, BestTimesGoToTheBoardOfTheirBear) {
  // The cases sit on the edges: 0 and 31 still have a board of their own, 32, 99 and negative
  // numbers have none, and 100 and 200 share the hive's.
  for (const auto& [bear, board] : {std::pair(0, "bear_0"),
                                    {31, "bear_31"},
                                    {32, ""},
                                    {-1, ""},
                                    {99, ""},
                                    {100, "hive"},
                                    {200, "hive"}}) {
    EXPECT_EQ(GamesServiceManager::GetLeaderboardID(bear), board) << bear;
  }
  GamesServiceManager& manager = Start();
  SignIn(manager);
  manager.PostToLeaderboard(200, 61'250);
  // Bear 40 has no board, so this time must vanish without disturbing the one posted before it.
  manager.PostToLeaderboard(40, 1'000);
  Wait(0.5f);
  EXPECT_EQ(games.Scores("hive"), std::vector<int64_t>{61'250});
}

TEST_F(GamesServiceTest, ASecondManagerLeavesTheFirstInCharge) {
  GamesServiceManager& first = Start();
  SignIn(first);
  first.LoginToGamesServiceManually();  // already signed in: nothing to show
  Frames();
  EXPECT_EQ(ServiceScreen::Front(), nullptr);
  Load("[{name: Other, GamesServiceManager: {}}]");
  // The later manager has to remove its whole object within these two frames and leave the shared
  // instance alone.
  Frames(2);
  EXPECT_EQ(GamesServiceManager::instance.Get(), &first);
  EXPECT_EQ(FindObject("Other"), nullptr);
}

TEST(CloudSaveName, CountsWithoutLeadingZeros) {
  const auto name = [](int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    // std::tm counts years from 1900 and months from 0, so February 2026 is stored as 126 and 1.
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return GamesServiceManager::CloudSaveName(time);
  };
  EXPECT_EQ(name(2025, 12, 31, 23, 59, 59), "QEL20251231235959");
  // The parts are joined without padding, 2026, 2, 1, 0, 0 and 5, so the length of a name varies
  // with the date.
  EXPECT_EQ(name(2026, 2, 1, 0, 0, 5), "QEL202621005");
  EXPECT_EQ(name(2024, 3, 5, 7, 8, 9), "QEL202435789");
}

TEST(TextureScale, SamplesTheNearestPixelOnAnyNumberOfThreads) {
  Bitmap source{{1920, 1080}, Bytes(1920 * 1080 * 4)};
  for (int y = 0; y < 1080; ++y) {
    for (int x = 0; x < 1920; ++x) {
      uint8_t* pixel = &source.rgba[(y * 1920 + x) * 4];
      // Each pixel stores its own position, which lets a scaled picture tell where its pixels came
      // from. One byte ends at 255, so a coordinate is split in two: column 1919 becomes 127 and
      // 7, as 7 * 256 + 127 = 1919.
      pixel[0] = static_cast<uint8_t>(x);
      pixel[1] = static_cast<uint8_t>(x >> 8);
      pixel[2] = static_cast<uint8_t>(y);
      pixel[3] = static_cast<uint8_t>(y >> 8);
    }
  }
  const auto column = [](const Bitmap& b, int x, int y) {
    const uint8_t* pixel = &b.rgba[(y * b.size.x + x) * 4];
    return pixel[0] | pixel[1] << 8;
  };
  const auto row = [](const Bitmap& b, int x, int y) {
    const uint8_t* pixel = &b.rgba[(y * b.size.x + x) * 4];
    return pixel[2] | pixel[3] << 8;
  };
  Bitmap alone = source, shared = source;
  TextureScale::Point(alone, 1024, 567, 1);
  // The same scaling is done with 1 thread and with 7. Equal bytes mean that no seam between the
  // threads' shares shows.
  TextureScale::Point(shared, 1024, 567, 7);
  ASSERT_EQ(alone.size, IVec2(1024, 567));
  EXPECT_EQ(alone.rgba, shared.rgba);
  EXPECT_EQ(column(alone, 0, 0), 0);
  EXPECT_EQ(row(alone, 0, 0), 0);
  // 1023 * 1.875 = 1918.125, and the fraction is cut off.
  EXPECT_EQ(column(alone, 1023, 0), 1918);  // every 1.875 columns
  // The step of about 1.905 is not exact, so the expected row is computed in float here; it comes
  // to 1078.
  EXPECT_EQ(row(alone, 0, 566), static_cast<int>(566 * (1080.0f / 567)));
}

}  // namespace
}  // namespace Qel
