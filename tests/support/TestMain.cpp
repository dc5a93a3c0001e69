// The game keeps state in statics, so each test needs a process of its own. CTest sees to that.

#include <gtest/gtest.h>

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

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new OneWatchedTest);
  return RUN_ALL_TESTS();
}
