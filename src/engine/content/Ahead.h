// Work that the fields of a scene will ask for, begun on worker threads before they are read: the
// meshes of a big scene, mostly. A field that is read takes what was made for it, on the main
// thread and at its own turn, so a load does everything in the order it always did; it waits for
// work that a worker has under way, and does work that none has begun yet itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Qel {

class Ahead {
 public:
  /// What the work makes. It may throw; whoever takes it then gets the same error.
  using Work = std::function<std::shared_ptr<const void>()>;

  /// The work begun for a builder. When it goes, what was not taken is let go, after what a
  /// worker has under way is done.
  class Batch {
   public:
    Batch() = default;
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch();

   private:
    friend class Ahead;
    std::vector<std::string> _keys;
  };

  /// While it stands, what is begun joins this batch.
  class Collecting {
   public:
    explicit Collecting(Batch& batch);
    Collecting(const Collecting&) = delete;
    Collecting& operator=(const Collecting&) = delete;
    ~Collecting();

   private:
    Batch* _outer;
  };

  /// On the main thread. Does nothing outside a Collecting, without workers, or when work of that
  /// key is already begun.
  static void Begin(std::string key, Work work);
  /// On the main thread: what the work of that key made, and the work forgotten; null if none was
  /// begun. Rethrows what the work threw.
  static std::shared_ptr<const void> Take(const std::string& key);

  /// How many threads do the work. Zero does everything where it is asked for, as without workers.
  static int WorkerCount();
  static void SetWorkerCount(int count);
};

}  // namespace Qel
