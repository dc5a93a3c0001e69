// Threads with contexts of their own that make draws which the playing thread has yet to make.
// A software driver compiles a program again for each state that it is drawn in, a tenth of a
// second each, and keeps what it compiled on disk: what these threads compile side by side, the
// playing thread's own draw then takes from there.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/gl/Rehearsal.h"

namespace Qel {

class Rehearsals {
 public:
  struct Outcome {
    /// Set last: what follows is written before.
    std::atomic<bool> isDone = false;
    /// The state that the draw was made in, read back as it was made; none where it was not made.
    std::optional<Rehearsal::State> madeIn;
  };

  /// For the driver of the context that is current, with up to `threads` threads. None where no
  /// context of that driver can be had on another thread.
  static std::unique_ptr<Rehearsals> Start(int threads);
  Rehearsals(const Rehearsals&) = delete;
  /// What is still waiting is left undone.
  ~Rehearsals();

  std::shared_ptr<const Outcome> Rehearse(Rehearsal rehearsal);
  /// For a draw that may come later: it waits for every rehearsal that was asked for.
  void Foresee(Rehearsal rehearsal);

 private:
  struct Job {
    Rehearsal rehearsal;
    std::shared_ptr<Outcome> outcome;
    bool isForeseen = false;
  };

  Rehearsals(void* display, std::string device, int mostForeseeing)
      : _display(display), _device(std::move(device)), _mostForeseeing(mostForeseeing) {}
  void Work(void* context);
  /// Waits for one; none once stopped.
  std::optional<Job> Take();
  /// Lets another thread take what is foreseen once this job is over.
  void Finish(const Job& job);

  void* _display;
  std::string _device;  // the name that each thread's context must give
  std::vector<std::thread> _threads;
  std::mutex _mutex;
  std::condition_variable _wakeUp;
  std::deque<Job> _jobs;
  std::deque<Job> _foreseen;
  /// A compile cannot be stopped, so no more threads than this draw what is foreseen at once, and
  /// the others are free for whatever a new scene needs as soon as it asks.
  int _mostForeseeing;
  int _foreseeing = 0;
  bool _isStopping = false;
};

}  // namespace Qel
