/*
 * Tests the platform layer on real files and data: where a window is placed, what a failed write
 * leaves behind, how settings outlive a restart or damage, and whether encoded data comes back
 * unchanged. File tests work in a temporary folder held by a local of the test. Storage is built
 * on that folder before any Preferences object, and the static calls are made while such an object
 * lives, so the order of these locals matters. Making a second Preferences object stands for a
 * restart of the program.
 */
#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/platform/Bitmap.h"
#include "engine/platform/Cipher.h"
#include "engine/platform/Files.h"
#include "engine/platform/Storage.h"
#include "engine/platform/Window.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

// A first window on a 1280 x 720 desktop once came out 1280 x 720 inside a frame with a title bar,
// which pushed its bottom off the screen.
TEST(WindowPlacement, FitsTheUsableAreaFrameAndAllAndNeverGrows) {
  const WindowBorders frame{.top = 20, .left = 1, .bottom = 1, .right = 1};
  struct Case {
    IVec2 wanted;
    ScreenArea usable;
    WindowBorders borders;
    ScreenArea expected;
  };
  for (const auto& [wanted, usable, borders, expected] : std::initializer_list<Case>{
           {{1280, 720}, {{0, 0}, {1280, 720}}, frame, {{1, 20}, {1278, 699}}},
           {{1280, 720}, {{0, 0}, {1280, 720}}, {}, {{0, 0}, {1280, 720}}},
           // A panel along the top, and room to spare: the size asked for, in the middle.
           {{1280, 720}, {{0, 40}, {1920, 1040}}, frame, {{320, 209}, {1280, 720}}},
           {{1279, 699}, {{0, 0}, {1280, 720}}, frame, {{1, 20}, {1278, 699}}},
           {{800, 400}, {{0, 0}, {200, 100}}, frame, {{1, 20}, {320, 180}}},
       }) {
    // The frame is centred with the window: 1282 of 1920 leaves 638, so 319 + 1 gives 320, and 741
    // of 1040 leaves 299, so 40 + 149 + 20 gives 209. In the last case a floor of 320 x 180 holds
    // even where the area is smaller.
    const ScreenArea place = FitWindow(wanted, usable, borders);
    EXPECT_EQ(place.position, expected.position) << wanted.x << "x" << wanted.y;
    EXPECT_EQ(place.size, expected.size) << wanted.x << "x" << wanted.y;
  }
}

// A disk that fills up in the middle of the write, as every user, root too, can have it: a limit on
// the size of the files that this process writes.
TEST(FileReplacement, ThatFailsKeepsTheOldFile) {
  const Files::TemporaryFolder folder;
  const std::string path = folder.Path() + "/deep/file";
  ASSERT_TRUE(Files::Replace(path, "old"));

  rlimit usual{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &usual), 0);
  // Two bytes are fewer than the three of "new". The hard limit stays, since an ordinary process
  // that lowers it cannot raise it again.
  const rlimit tight{2, usual.rlim_max};
  // Writing past the limit raises SIGXFSZ, which by default ends the process; ignored, the write
  // fails with an error instead.
  const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  ExpectError("File too large");
  const bool isReplaced = Files::Replace(path, "new");
  // The limit binds the whole process, so it is lifted before the checks, the last of which writes
  // again.
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, usualHandler);

  EXPECT_FALSE(isReplaced);
  EXPECT_EQ(Files::ReadAll(path), "old");
  EXPECT_FALSE(Files::Exists(path + ".tmp"));
  EXPECT_TRUE(Files::Replace(path, "new"));
}

TEST(Preferences, GoAsideFromAFolderInTheirPlaceAndStayThere) {
  const Files::TemporaryFolder folder;
  const Storage storage(folder.Path());
  ASSERT_EQ(mkdir(Storage::PathOf("preferences.json").c_str(), 0700), 0);
  for (const int run : {1, 2}) {
    const Preferences preferences;
    EXPECT_EQ(Preferences::GetText("relayId"), run == 1 ? "" : "bear");
    Preferences::SetText("relayId", "bear");
    Preferences::SetInt("volume", run);
    // The count adds up over both runs, so each run has to log the detour once, however many
    // values it sets.
    EXPECT_EQ(CountLogged("is a folder, so preferences are kept in"), run);
  }
  EXPECT_TRUE(Files::ReadAll(Storage::PathOf("preferences-aside.json")));
}

TEST(Preferences, AreStoredAtOnceAndSurviveDamage) {
  const Files::TemporaryFolder folder;
  const Storage storage(folder.Path());
  {
    const Preferences firstRun;
    Preferences::SetInt("volume", 7);
    Preferences::SetText("lang", "greek");
  }
  {
    const Preferences secondRun;
    EXPECT_EQ(Preferences::GetInt("volume"), 7);
    EXPECT_EQ(Preferences::GetText("lang"), "greek");
    // A value of another type counts as none: "lang" holds text, so the fallback is returned.
    EXPECT_EQ(Preferences::GetInt("lang", 3), 3);
  }
  struct stat status {};
  ASSERT_EQ(stat(Storage::PathOf("preferences.json").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  // Without its closing brace the whole file is given up, though the volume could still be made
  // out.
  ASSERT_TRUE(Files::Replace(Storage::PathOf("preferences.json"), "{\"volume\": 7"));
  const Preferences afterDamage;
  EXPECT_FALSE(Preferences::Has("volume"));
  EXPECT_TRUE(WasLogged("damaged"));
}

TEST(Preferences, SetInABatchAreStoredOnceAsTheOutermostBatchEnds) {
  const Files::TemporaryFolder folder;
  const Storage storage(folder.Path());
  const Preferences preferences;
  const auto stored = [] { return Files::ReadAll(Storage::PathOf("preferences.json")); };
  {
    const Preferences::Batch outer;
    Preferences::SetInt("volume", 7);
    {
      const Preferences::Batch inner;
      Preferences::SetText("lang", "greek");
    }
    Preferences::Remove("volume");
    Preferences::SetInt("volume", 8);
    // The inner batch has ended by now, but the outer one still holds back the write.
    EXPECT_FALSE(stored());
  }
  ASSERT_TRUE(stored());
  EXPECT_NE(stored()->find("\"volume\": 8"), std::string::npos);
  EXPECT_NE(stored()->find("greek"), std::string::npos);
  ASSERT_TRUE(Files::Remove(Storage::PathOf("preferences.json")));
  { const Preferences::Batch unchanged; }
  EXPECT_FALSE(stored()) << "a batch that changed nothing writes nothing";
  Preferences::SetInt("volume", 9);
  EXPECT_NE(stored()->find("\"volume\": 9"), std::string::npos) << "and after it, at once again";
}

TEST(Ciphers, MatchKnownAnswersAndRefuseDamagedInput) {
  const Cipher::Key key = Cipher::Sha256(AsBytes("abc"));
  EXPECT_EQ(Cipher::ToBase64(key), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
  EXPECT_EQ(Cipher::FromBase64("YQ=="), Bytes{'a'});
  // In turn: a length that is no multiple of four, padding before a digit, characters outside the
  // alphabet, and padding alone.
  for (const char* damaged : {"YQ=", "Y=Q=", "!!!!", "===="})
    EXPECT_FALSE(Cipher::FromBase64(damaged));

  Bytes secret = Cipher::Encrypt(AsBytes("honey"), key, {}).value();
  EXPECT_EQ(AsText(Cipher::Decrypt(secret, key, {}).value()), "honey");
  secret.pop_back();
  EXPECT_FALSE(Cipher::Decrypt(secret, key, {}));
}

TEST(Bitmaps, GoFromSvgThroughPngUnchanged) {
  const auto drawn = Bitmap::Decode(
      R"(<svg width="4" height="4"><rect width="4" height="2" fill="#ff0000"/></svg>)");
  const auto reread = Bitmap::Decode(AsText(drawn.value().EncodePng().value()));
  // Row 0 is the top: red covers rows 0 and 1, and row 3 keeps its zero alpha through the PNG.
  EXPECT_EQ(reread.value().At(1, 0), (Color{1, 0, 0, 1}));
  EXPECT_EQ(reread->At(1, 3).a, 0);
}

}  // namespace
}  // namespace Qel
