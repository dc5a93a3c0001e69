// Renders recipes on a thread of its own, so that no frame waits for synthesis.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Qel {

struct Recipe;

/// Recipes must outlive it, and an OpenAL context must be current.
class SampleBank {
 public:
  explicit SampleBank(std::string soundFont);
  ~SampleBank();

  /// Has it rendered when there is nothing more urgent to do.
  void Prepare(const Recipe& recipe);
  /// Its OpenAL buffer. While that is not ready, it goes to the head of the queue.
  std::optional<unsigned> Buffer(const Recipe& recipe);
  void WaitUntilIdle();

 private:
  void Work(std::stop_token stop, const std::string& soundFont);

  std::mutex _mutex;
  std::condition_variable_any _changed;
  std::deque<const Recipe*> _queue;
  std::set<const Recipe*> _asked;
  std::map<const Recipe*, unsigned> _buffers;
  std::jthread _worker;
};

}  // namespace Qel
