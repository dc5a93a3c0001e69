/*
 * Exercises work that is begun under a key inside a batch, done on worker threads and handed over
 * by Take. A Collecting object ties the Begin calls made during its life to its batch, and the
 * batch must outlive it. Atomics, a promise and short sleeps hold the threads at known points, so
 * that each test meets the case it is about.
 */
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "engine/base/Node.h"
#include "engine/content/Ahead.h"

namespace Qel {
namespace {

using namespace std::chrono_literals;

std::shared_ptr<const void> Number(int value) { return std::make_shared<const int>(value); }
// The pointer must not be null and must come from Number, since the cast back to int is unchecked.
int ValueOf(const std::shared_ptr<const void>& made) {
  return *static_cast<const int*>(made.get());
}

class Workers : public testing::Test {
 protected:
  // Stops the workers after each test, even a failed one, so the next starts without threads.
  ~Workers() override { Ahead::SetWorkerCount(0); }
};

TEST_F(Workers, HandOverWhatTheWorkMadeOnceAndItsError) {
  Ahead::SetWorkerCount(2);
  std::atomic<int> runs = 0;
  Ahead::Batch batch;
  {
    const Ahead::Collecting collecting(batch);
    Ahead::Begin("a", [&] { return ++runs, Number(7); });
    // The key is already begun, so this work is dropped: the value stays 7 and the count stays 1.
    Ahead::Begin("a", [&] { return ++runs, Number(8); });
    Ahead::Begin("broken", []() -> std::shared_ptr<const void> { throw ContentError("x:3: no"); });
  }
  EXPECT_EQ(ValueOf(Ahead::Take("a")), 7);
  // The first Take removed the result, so a second finds nothing.
  EXPECT_EQ(Ahead::Take("a"), nullptr);
  EXPECT_EQ(runs, 1);
  EXPECT_THROW(
      {
        try {
          Ahead::Take("broken");
        } catch (const ContentError& error) {
          // The message is checked here and the error thrown on, so that EXPECT_THROW still sees
          // its type.
          EXPECT_STREQ(error.what(), "x:3: no");
          throw;
        }
      },
      ContentError);
  EXPECT_EQ(Ahead::Take("never begun"), nullptr);
}

TEST_F(Workers, LeaveWorkAloneOutsideABatchOrWhenThereAreNone) {
  Ahead::SetWorkerCount(2);
  Ahead::Begin("loose", [] { return Number(1); });
  EXPECT_EQ(Ahead::Take("loose"), nullptr);

  Ahead::SetWorkerCount(0);
  Ahead::Batch batch;
  const Ahead::Collecting collecting(batch);
  Ahead::Begin("unworked", [] { return Number(1); });
  EXPECT_EQ(Ahead::Take("unworked"), nullptr);
}

TEST_F(Workers, WorkThatNoneHasBegunIsDoneByWhoeverTakesIt) {
  Ahead::SetWorkerCount(1);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> isBusy = false;
  std::thread::id doer;
  Ahead::Batch batch;
  {
    const Ahead::Collecting collecting(batch);
    Ahead::Begin("slow", [&] {
      isBusy = true;
      released.wait();
      return Number(1);
    });
    Ahead::Begin("next", [&] { return doer = std::this_thread::get_id(), Number(2); });
  }
  while (!isBusy) std::this_thread::yield();
  // The only worker is held, so the queued work is done here and now.
  EXPECT_EQ(ValueOf(Ahead::Take("next")), 2);
  // The taker ran the work itself, so doer was written on this thread and needs no lock.
  EXPECT_EQ(doer, std::this_thread::get_id());
  // The release must come before "slow" is taken, or Take would wait for work that is itself
  // waiting.
  release.set_value();
  EXPECT_EQ(ValueOf(Ahead::Take("slow")), 1);
}

TEST_F(Workers, LetGoWhatIsNotTakenWhenTheBatchGoes) {
  Ahead::SetWorkerCount(1);
  std::atomic<bool> isBusy = false, hasEnded = false;
  std::atomic<int> laterRuns = 0;
  {
    Ahead::Batch batch;
    // Declared after the batch, so it is destroyed first and never refers to a batch that is gone.
    const Ahead::Collecting collecting(batch);
    Ahead::Begin("running", [&] {
      isBusy = true;
      std::this_thread::sleep_for(20ms);
      hasEnded = true;
      return Number(1);
    });
    for (int i = 0; i < 5; ++i)
      Ahead::Begin(fmt::format("queued {}", i), [&] { return ++laterRuns, Number(2); });
    while (!isBusy) std::this_thread::yield();
  }
  // The running one was waited for, and the queued ones are never done.
  EXPECT_TRUE(hasEnded);
  // Gives the worker time to start a queued item, which would show up in the count.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(laterRuns, 0);
  EXPECT_EQ(Ahead::Take("running"), nullptr);
  EXPECT_EQ(Ahead::Take("queued 0"), nullptr);
}

}  // namespace
}  // namespace Qel
