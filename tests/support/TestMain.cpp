// The game keeps state in statics, so each test needs a process of its own. CTest sees to that.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/LogWatch.h"

namespace {

class OneWatchedTest : public testing::Environment {
  void SetUp() override {
    if (testing::UnitTest::GetInstance()->test_to_run_count() > 1) {
      std::fputs("Choose one test with --gtest_filter, or use ./run test.\n", stderr);
      std::exit(EXIT_FAILURE);
    }
    Qel::BeginWatchingLog();
  }
  void TearDown() override { Qel::EndWatchingLog(); }
};

// Whatever a test writes to the temporary folder goes to a folder of its own, which goes with it:
// two runs at once, or by two users, never see each other's files. Processes that a test forks
// share the folder, and only the test's own process removes it.
std::string privateFolder;
pid_t owner = 0;

void RemovePrivateFolder() {
  if (getpid() != owner || privateFolder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(privateFolder, ignored);
}

void MakePrivateFolder() {
  std::error_code failure;
  std::string pattern = (std::filesystem::temp_directory_path(failure) / "quelmoor-test-XXXXXX");
  if (failure || !mkdtemp(pattern.data())) {
    std::perror("No private temporary folder for the test");
    std::exit(EXIT_FAILURE);
  }
  privateFolder = pattern;
  owner = getpid();
  setenv("TMPDIR", privateFolder.c_str(), 1);
  setenv("TEST_TMPDIR", privateFolder.c_str(), 1);
  std::atexit(RemovePrivateFolder);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  MakePrivateFolder();
  testing::AddGlobalTestEnvironment(new OneWatchedTest);
  return RUN_ALL_TESTS();
}
