/*
 * Checks how the game is saved, encrypted, read back and recovered, using real files in the
 * storage folder. A test puts files there, lets SaveManager load them when the save is first
 * needed, earns coins and writes. CoinsOnDisk then reads through a new handler, so memory and disk
 * can be told apart, and the coin sums show which file was loaded. Some tests change state of the
 * whole process or folder, such as signal handlers, the file size limit and permissions, so the
 * order of those steps matters.
 */
#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Strings.h"
#include "engine/content/Settings.h"
#include "engine/platform/Cipher.h"
#include "engine/platform/Files.h"
#include "engine/platform/Storage.h"
#include "engine/platform/Window.h"
#include "engine/ui/Text.h"
#include "game/core/save/SaveHandlerAndroid.h"
#include "game/core/save/SaveHandlerMobile.h"
#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

class Saving : public GameTest {
 protected:
  // Braces are doubled because fmt reads a single one as a placeholder. With one digit of coins
  // the text is 58 bytes long, which encryption pads to 64.
  static std::string FileWith(int coins, std::string_view version = "0.9") {
    return fmt::format(R"({{"gameVersion":"{}","saveA":{{"tutorial":false,"coins":{}}}}})", version,
                       coins);
  }
  static std::string Encrypted(std::string_view json) {
    const Bytes vector = SaveManager::VectorFromSetting("save.saveRandomArray");
    return std::string(AsText(SaveManager::EncryptByteArray(AsBytes(json), vector)));
  }
  // A failed ASSERT leaves this helper and not the test that called it.
  static void Put(std::string_view name, std::string_view contents) {
    ASSERT_TRUE(Files::Replace(Storage::PathOf(name), contents));
  }
  static bool IsWritten() { return Files::Exists(Storage::PathOf("save.qel")); }
  static int CoinsOnDisk() {
    return SaveHandlerAndroid().LoadFileFromDisk().saveA.GetSavedCoinBalance();
  }

  static SaveGame& Earn(int coins) {
    SaveGame& slot = SaveManager::GetCurrentSave();
    slot.SetTutorialCompleted(true);
    slot.AddTotalCoinCount(coins);
    return slot;
  }
  static void EarnAndWrite(int coins) {
    Earn(coins);
    SaveManager::SaveFileToDiskImmediate();
  }

  // The first text check fails if the translation has lost its {path}, which the second alone
  // would let pass.
  static void ExpectNoticeOfAFailedWrite() {
    EXPECT_TRUE(At("Save indicator/Notice").IsActive());
    const std::string& words = At<Text>("Save indicator/Notice/Words").GetText();
    EXPECT_TRUE(Contains(words, Storage::PathOf("save.qel"))) << words;
    EXPECT_EQ(words, ReplaceAll(LanguageManager::GetText("save_write_failed"), "{path}",
                                Storage::PathOf("save.qel")));
  }

  /// As on a disk that is nearly full: a write past this size raises SIGXFSZ, and fails.
  static void LimitFileSize(rlim_t bytes) {
    // This changes the soft limit. The hard one stays unlimited, so a later call can raise the
    // limit again without special rights.
    const rlimit limit{bytes, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
};

TEST_F(Saving, AnOutsideToolReadsAndWritesTheFormat) {
  if (std::system("command -v openssl >/dev/null") != 0) GTEST_SKIP() << "no openssl program";
  const auto openssl = [](std::string_view mode, std::string_view from, std::string_view to) {
    // The key is the SHA-256 of the application identifier, passed as 64 hex digits. printf adds
    // no newline, since one more byte would give another hash; cut drops the file name that
    // openssl prints after the digits.
    const std::string command = fmt::format(
        "openssl enc {} -aes-256-cbc -K $(printf %s {} | openssl sha256 -r | cut -c1-64) -iv {} "
        "-in {} -out {}",
        mode, Settings::Text("application.identifier"), Settings::Text("save.saveRandomArray"),
        Storage::PathOf(from), Storage::PathOf(to));
    ASSERT_EQ(std::system(command.c_str()), 0);
  };
  Put("plain", FileWith(40));
  openssl("-e", "plain", "save.qel");
  // The 40 coins come from the file the tool encrypted, so 42 shows that the game could read it.
  EarnAndWrite(2);
  openssl("-d", "save.qel", "plain");
  EXPECT_EQ(SaveManager::GetCurrentSave().GetSavedCoinBalance(), 42);
  EXPECT_EQ(Files::ReadAll(Storage::PathOf("plain")), AsText(SaveManager::GetBytes()));
}

TEST_F(Saving, ACipherWithAVectorOfAnotherSizeGivesNothing) {
  ExpectError("Failed to create AES instance!");
  const Bytes clear{0x68, 0x6f, 0x6e, 0x65, 0x79};
  // AES takes a vector of exactly 16 bytes, so the sizes just below and above it are tried, and
  // none at all.
  for (const size_t size : {0, 15, 17}) {
    EXPECT_TRUE(SaveManager::EncryptByteArray(clear, Bytes(size)).empty());
    EXPECT_TRUE(SaveManager::DecryptByteArray(clear, Bytes(size)).empty());
  }
  EXPECT_EQ(
      SaveManager::DecryptByteArray(SaveManager::EncryptByteArray(clear, Bytes(16)), Bytes(16)),
      clear);
}

TEST_F(Saving, AnUnreadableFileIsSetAside) {
  ExpectError("Failed to decrypt bytes!");
  // The first four fail as ciphertext: empty, 21 bytes (not a multiple of 16), half of the 64
  // bytes, and noise. The others decrypt well but hold JSON of the wrong shape, or nested so deep
  // that a parser without a depth limit could run out of stack.
  const std::string damaged[] = {
      "",
      Encrypted(FileWith(7)).substr(0, 21),
      Encrypted(FileWith(7)).substr(0, 32),
      std::string(64, '\x9b'),
      Encrypted("null"),
      Encrypted(std::string(100'000, '[') + std::string(100'000, ']')),
      Encrypted(R"({"saveA":{"coins":7}})"),
      Encrypted(R"({"gameVersion":"1","saveA":[]})"),
      Encrypted(R"({"gameVersion":"1","saveA":{"coins":"many"}})"),
      Encrypted(R"({"gameVersion":"1","saveA":{"unlockedCosmeticsList":{"hat":1}}})"),
  };
  for (const std::string& contents : damaged) {
    // An existing backup is not replaced, so the one from the round before has to go first.
    Files::Remove(Storage::PathOf("backup.txt"));
    Put("save.qel", contents);
    // Reading is what moves the file: after this call save.qel is gone and backup.txt holds its
    // bytes.
    EXPECT_EQ(CoinsOnDisk(), 0);
    EXPECT_FALSE(IsWritten());
    // EXPECT_EQ would print both texts on a mismatch, and one of them is over 200,000 bytes long.
    EXPECT_TRUE(Files::ReadAll(Storage::PathOf("backup.txt")) == contents);
  }
  EXPECT_TRUE(WasLogged("Error in V2 save load!"));
}

TEST_F(Saving, ADamagedFileGivesWayToTheSaveBeforeItAndThePlayerIsTold) {
  ExpectError("Failed to decrypt bytes!");
  // One flipped bit, in the padding of the last block.
  std::string damaged = Encrypted(FileWith(3));
  // In CBC mode a bit flipped in one block flips the same bit in the plain text of the next. Of 64
  // bytes this is byte 47, the end of the third block, so the last padding byte changes from 6 to
  // 7 and the padding no longer holds together.
  damaged[damaged.size() - 17] ^= 1;
  Put("save.qel", damaged);
  Put("previous.qel", Encrypted(FileWith(2)));
  Put("backup.txt", "an older damaged file");
  Load("- use: core/save_indicator");
  const Object& notice = At("Save indicator/Notice");
  EXPECT_FALSE(notice.IsActive());

  EXPECT_EQ(SaveManager::GetCurrentSave().GetSavedCoinBalance(), 2);
  Frames();
  EXPECT_TRUE(notice.IsActive());
  EXPECT_EQ(At<Text>("Save indicator/Notice/Words").GetText(),
            LanguageManager::GetText("save_previous_restored"));
  EXPECT_EQ(Files::ReadAll(Storage::PathOf("backup.txt")), "an older damaged file");

  // The damaged file is written over, and only a good one becomes the previous save.
  EarnAndWrite(1);
  EXPECT_EQ(CoinsOnDisk(), 3);
  EXPECT_EQ(Files::ReadAll(Storage::PathOf("previous.qel")), Encrypted(FileWith(2)));
  // Now the 3 on disk becomes the previous save and 4 is the current one, which is why removing
  // save.qel brings back 3.
  EarnAndWrite(1);
  EXPECT_EQ(CoinsOnDisk(), 4);
  Files::Remove(Storage::PathOf("save.qel"));
  EXPECT_EQ(CoinsOnDisk(), 3);
  Wait(12);
  EXPECT_FALSE(notice.IsActive());
}

TEST_F(Saving, TheLegacyTransformShiftsEveryUnitAndWrapsBy65535) {
  // 65534 + 3 is 65537, less 65535 is 2. Downwards, 1 - 3 is -2, plus 65535 is 65533, or FFFD.
  EXPECT_EQ(SaveHandlerMobile::LegacyCaesar(u"\uFFFE\u0001A", 3), u"\u0002\u0004D");
  EXPECT_EQ(SaveHandlerMobile::LegacyCaesar(u"\u0001", -3), u"\uFFFD");
  const std::string json = R"({"gameVersion":"0.9","saveA":{"playerOutfit":"Björn's 熊"}})";
  EXPECT_NE(SaveHandlerMobile::LegacyObfuscate(json).find('{'), 0);
  EXPECT_EQ(SaveHandlerMobile::LegacyDeobfuscate(SaveHandlerMobile::LegacyObfuscate(json)), json);
}

TEST_F(Saving, TheLegacyFileServesUntilTheFirstWrite) {
  Put("data.json", "garbage!");
  EXPECT_EQ(CoinsOnDisk(), 0);
  EXPECT_TRUE(WasLogged("Error in legacy save load!"));
  Put("data.json", FileWith(5));
  EXPECT_EQ(CoinsOnDisk(), 5);

  std::string shifted = Cipher::ToBase64(AsBytes(FileWith(6)));
  // The older form is Base64 with the same number added to each character; the plain JSON above is
  // accepted too.
  for (char& character : shifted) character += Settings::At("save.legacyShift").As<int>();
  Put("data.json", shifted);
  EarnAndWrite(1);
  EXPECT_EQ(CoinsOnDisk(), 7);
}

TEST_F(Saving, AFullDiskKeepsTheOldFileSaysWhereAndTriesAgain) {
  Load("- use: core/save_indicator");
  EarnAndWrite(1);
  ExpectError("Could not write");
  // By default this signal ends the process. Ignored, it lets the write return an error, which is
  // the case under test.
  std::signal(SIGXFSZ, SIG_IGN);
  LimitFileSize(100);
  EarnAndWrite(1);
  Wait(1);
  ExpectNoticeOfAFailedWrite();
  Wait(5);
  EXPECT_EQ(CoinsOnDisk(), 1);

  LimitFileSize(RLIM_INFINITY);
  // No save is asked for here: the retry has to come by itself, and it brings the second coin to
  // the disk.
  Wait(5);
  EXPECT_EQ(CoinsOnDisk(), 2);
  EXPECT_FALSE(SaveManager::GetCurrentSave().IsDirty());
  EXPECT_FALSE(At("Save indicator/Notice").IsActive());
}

TEST_F(Saving, AnUnwritableFolderKeepsTheOldFileSaysWhereAndTriesAgain) {
  Load("- use: core/save_indicator");
  EarnAndWrite(1);
  ExpectError("Could not write");
  // The folder refuses new files; a directory where the new file would begin does the same for a
  // writer that permissions do not stop.
  const std::string folder = Storage::PathOf("."), blocker = Storage::PathOf("save.qel.tmp");
  chmod(folder.c_str(), 0500);
  mkdir(blocker.c_str(), 0700);
  EarnAndWrite(1);
  EXPECT_TRUE(WasLogged("Could not write"));
  EXPECT_TRUE(SaveManager::GetCurrentSave().IsDirty());
  Wait(6);
  ExpectNoticeOfAFailedWrite();
  // Removing the blocker changes the folder, so the folder must be writable again first.
  chmod(folder.c_str(), 0700);
  rmdir(blocker.c_str());
  EXPECT_EQ(CoinsOnDisk(), 1);

  Wait(5);
  EXPECT_EQ(CoinsOnDisk(), 2);
  EXPECT_FALSE(SaveManager::GetCurrentSave().IsDirty());
  EXPECT_FALSE(At("Save indicator/Notice").IsActive());
}

TEST_F(Saving, DyingInTheMiddleOfAWriteLeavesTheOldFile) {
  EarnAndWrite(1);
  for (const rlim_t bytesWritten : {0, 16, 1000}) {
    const pid_t child = fork();
    if (child == 0) {
      // SIGKILL cannot be caught, so the child dies inside the write with no chance to clean up.
      // Handler and limit are set after the fork and leave the parent as it was.
      std::signal(SIGXFSZ, [](int) { raise(SIGKILL); });
      LimitFileSize(bytesWritten);
      EarnAndWrite(1);
      // Reached when the write fits within the limit, and then WIFSIGNALED fails below. _exit
      // skips the exit handlers and buffered output copied from the parent.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(CoinsOnDisk(), 1);
  }
  // The coins the children earned died with them, so the parent goes from 1 to 2. Whatever they
  // left behind must not block this write.
  EarnAndWrite(1);
  EXPECT_EQ(CoinsOnDisk(), 2);
}

TEST_F(Saving, ACloudCopyIsWrittenAtOnceUnlessRefused) {
  EarnAndWrite(1);
  SaveManager::SetCurrentSave(2);
  // A copy that cannot be read throws before anything changes, so slot 2 stays current; an
  // accepted one goes back to slot 0.
  EXPECT_THROW(SaveManager::InitSave("{}"), MalformedData);
  EXPECT_EQ(SaveManager::GetCurrentSaveID(), 2);

  SaveManager::InitSave(FileWith(50));
  EXPECT_EQ(SaveManager::GetCurrentSaveID(), 0);
  EXPECT_EQ(CoinsOnDisk(), 50);

  SaveManager::InitSave(FileWith(99, "1.0b2"));
  EXPECT_TRUE(SaveManager::GetCurrentSave().IsSaveEmpty());
  EXPECT_EQ(CoinsOnDisk(), 50);
  // The file above was refused for the "b" in its version, which holds as long as the running
  // version has none.
  EXPECT_FALSE(Contains(App::Version(), "b"));
}

TEST_F(Saving, PlayTimeIsCountedOnce) {
  Wait(9.5f);
  EarnAndWrite(1);
  SaveManager::InitSave();
  SaveManager::InitSave(AsText(SaveManager::GetBytes()));
  Wait(2);
  EarnAndWrite(1);
  // 9.5 and 2 seconds make 11.5, given as 12. Counting the first stretch again after a reload
  // would give about 21.
  EXPECT_EQ(SaveManager::GetPlayTime(), 12);
}

TEST_F(Saving, ASpeedRunBorrowsAnOutfitAndLeavesNoTrace) {
  const Outfit outfit{CosmeticWithLevelV2(CosmeticManagerV2::TryGetCosmeticByName("Fez"))};
  Earn(1).SavePlayerOutfit(outfit);
  SaveManager::SetCurrentSave(1);
  SaveManager::isPlayingOnSpeedrunSave = true;
  // The outfit was saved in the slot used before, so finding it in slot 1 shows that it was copied
  // over.
  SaveManager::CopySkin();
  EarnAndWrite(5);
  EXPECT_EQ(SaveManager::GetCurrentSave().GetPlayerOutfit(), outfit);
  EXPECT_FALSE(IsWritten());
}

TEST_F(Saving, RequestsCloseTogetherMergeBehindTheIcon) {
  Load("- use: core/save_indicator");
  const Object& icon = At("Save indicator/Icon");
  SaveManager::SaveFileToDisk();
  EXPECT_FALSE(icon.IsActive());

  Time::SetScale(0);
  Earn(1);
  for (const float pause : {1.0f, 1.4f}) {
    SaveManager::SaveFileToDisk();
    Wait(pause);
    EXPECT_TRUE(icon.IsActive());
    EXPECT_FALSE(IsWritten());
  }
  // The pauses add up to 2.4 seconds without a file, and the merged write falls in this half
  // second. It does so at time scale 0, so the delay does not run on game time.
  Wait(0.5f);
  EXPECT_EQ(CoinsOnDisk(), 1);
  EXPECT_FALSE(icon.IsActive());
}

TEST_F(Saving, LeavingTheApplicationWritesAtOnce) {
  Load("- use: core/save_indicator");
  int earned = 0;
  for (const auto& event :
       std::vector<PlatformEvent>{FocusEvent{false}, PauseEvent{true}, QuitEvent{}}) {
    Earn(1);
    Window::Get().Post(event);
    Frames();
    EXPECT_EQ(CoinsOnDisk(), ++earned);
  }
}

TEST_F(Saving, ATerminationSignalSavesAsQuittingDoes) {
  Load("- use: core/save_indicator");
  Window::QuitOnTerminationSignals();
  Earn(3);
  std::raise(SIGTERM);
  // The handler has run by the time raise returns, yet nothing is written: little is allowed
  // inside a signal handler, so saving waits for the next frames.
  EXPECT_FALSE(IsWritten());
  Frames();
  EXPECT_EQ(CoinsOnDisk(), 3);
}

}  // namespace
}  // namespace Qel
