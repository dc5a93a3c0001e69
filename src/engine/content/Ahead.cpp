#include "engine/content/Ahead.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

namespace Qel {
namespace {

// The main thread reads on beside it. Each thread keeps a heap of its own, which holds on to what
// was freed there: at the road's peak, three workers held about six megabytes more than none, one
// about two and a half, and three loaded no faster that could be told from the noise.
constexpr int MOST_WORKERS = 1;

enum class State { Queued, Running, Finished, Claimed };

struct Task {
  Ahead::Work work;
  State state = State::Queued;
  std::shared_ptr<const void> result;
  std::exception_ptr failure;
};

/// The threads and their queue. One lock guards the queue and the state of every task.
class Pool {
 public:
  ~Pool() { Stop(); }

  int count =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, MOST_WORKERS);

  void Push(std::shared_ptr<Task> task) {
    {
      const std::scoped_lock lock(mutex);
      queue.push_back(std::move(task));
    }
    if (static_cast<int>(_threads.size()) < count) _threads.emplace_back([this] { Serve(); });
    wake.notify_one();
  }

  void Stop() {
    {
      const std::scoped_lock lock(mutex);
      _isStopping = true;
      // What is still queued was taken or let go before its batch went; none waits for it.
      queue.clear();
    }
    wake.notify_all();
    for (std::thread& thread : _threads) thread.join();
    _threads.clear();
    _isStopping = false;
  }

  std::mutex mutex;
  std::condition_variable wake, finished;
  std::deque<std::shared_ptr<Task>> queue;

 private:
  void Serve() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return _isStopping || !queue.empty(); });
      if (_isStopping) return;
      const std::shared_ptr<Task> task = std::move(queue.front());
      queue.pop_front();
      if (task->state != State::Queued) continue;
      task->state = State::Running;
      lock.unlock();
      std::shared_ptr<const void> result;
      std::exception_ptr failure;
      try {
        result = task->work();
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      task->result = std::move(result);
      task->failure = std::move(failure);
      task->work = nullptr;
      task->state = State::Finished;
      finished.notify_all();
    }
  }

  std::vector<std::thread> _threads;
  bool _isStopping = false;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

// Only the main thread reaches these.
std::unordered_map<std::string, std::shared_ptr<Task>> pending;
Ahead::Batch* collecting = nullptr;

/// Takes the task from the workers: a queued one is the caller's to do, a running one is waited
/// for. Under the pool's lock.
State Claim(Task& task, std::unique_lock<std::mutex>& lock) {
  const State was = task.state;
  if (was == State::Queued) task.state = State::Claimed;
  ThePool().finished.wait(lock, [&] { return task.state != State::Running; });
  return was == State::Queued ? State::Queued : task.state;
}

}  // namespace

Ahead::Batch::~Batch() {
  std::vector<std::shared_ptr<Task>> tasks;
  for (const std::string& key : _keys) {
    const auto found = pending.find(key);
    if (found == pending.end()) continue;
    tasks.push_back(std::move(found->second));
    pending.erase(found);
  }
  if (tasks.empty()) return;
  // None that is queued may begin while one that runs is waited for.
  Pool& pool = ThePool();
  std::unique_lock lock(pool.mutex);
  for (const auto& task : tasks) {
    if (task->state == State::Queued) task->state = State::Claimed;
  }
  std::erase_if(pool.queue, [](const auto& task) { return task->state == State::Claimed; });
  for (const auto& task : tasks) Claim(*task, lock);
}

Ahead::Collecting::Collecting(Batch& batch) : _outer(std::exchange(collecting, &batch)) {}
Ahead::Collecting::~Collecting() { collecting = _outer; }

void Ahead::Begin(std::string key, Work work) {
  if (!collecting || ThePool().count == 0 || pending.contains(key)) return;
  auto task = std::make_shared<Task>();
  task->work = std::move(work);
  collecting->_keys.push_back(key);
  pending.emplace(std::move(key), task);
  ThePool().Push(std::move(task));
}

std::shared_ptr<const void> Ahead::Take(const std::string& key) {
  const auto found = pending.find(key);
  if (found == pending.end()) return nullptr;
  const std::shared_ptr<Task> task = std::move(found->second);
  pending.erase(found);
  std::unique_lock lock(ThePool().mutex);
  if (Claim(*task, lock) == State::Queued) {
    lock.unlock();
    return task->work();
  }
  if (task->failure) std::rethrow_exception(task->failure);
  return std::move(task->result);
}

int Ahead::WorkerCount() { return ThePool().count; }

void Ahead::SetWorkerCount(int count) {
  ThePool().Stop();
  ThePool().count = std::max(count, 0);
}

}  // namespace Qel
