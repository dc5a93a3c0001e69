// Loads and unloads the scenes that game.yaml lists. Whatever is asked for happens between frames.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Service.h"
#include "engine/content/Ahead.h"
#include "engine/world/Scene.h"

namespace Qel {

class Node;

enum class LoadMode { Single, Additive };

/// A load or an unload under way.
struct SceneOperation {
  /// Where the progress of a load rests while its activation is held back.
  static constexpr float READY = 0.9f;

  float progress = 0;
  bool allowActivation = true;
  bool isDone = false;
};

class Scenes : public Service<Scenes> {
 public:
  /// A load spread over frames takes at least `leastFramesPerLoad` of them, so that where that
  /// matters, how much a scene holds changes nothing of what comes after it.
  explicit Scenes(int leastFramesPerLoad = 0);
  ~Scenes();

  /// When a scene is complete, before any hook of it or of the scenes that it replaces.
  static inline Event<Scene&> OnBuilt;
  /// After the new scene's creation and enable hooks, before its start hooks.
  static inline Event<const std::string&, LoadMode> OnLoaded;
  static inline Event<const std::string&> OnUnloaded;

  /// In build order.
  static const std::vector<std::string>& Names() { return Get()._names; }
  static bool IsListed(std::string_view name);
  static Scene& Active();
  /// Null unless it is loaded.
  static Scene* Find(std::string_view name);

  /// The scene is there on the next frame. Null for a name that is not listed.
  static std::shared_ptr<SceneOperation> Load(std::string_view name,
                                              LoadMode mode = LoadMode::Single);
  /// Spreads the work over frames, and can be held back. Null for a name that is not listed.
  static std::shared_ptr<SceneOperation> LoadAsync(std::string_view name,
                                                   LoadMode mode = LoadMode::Single);
  /// The same, for a single load that nobody sees: the scenes that it replaces go on its first
  /// frame, and an empty one stands in till it is done, so that two scenes' worth of objects are
  /// never held at once.
  static std::shared_ptr<SceneOperation> LoadUnseen(std::string_view name);
  /// Begins working out a listed scene's objects from its files on a worker, for a load of it that
  /// is about to be asked for, such as behind a card that is closing. The load takes them, or
  /// waits for them; a scene's text that fails fails its load as it would have.
  static void ExpandAhead(std::string_view name);
  /// Null unless it is loaded beside the active scene.
  static std::shared_ptr<SceneOperation> UnloadAsync(std::string_view name);
  /// Whether a load that is not held back is on its way to replace the active scene.
  static bool IsSwitching();

  /// Builds and wakes an unlisted scene at once, beside the others, from a list of objects.
  static Scene& Add(std::string name, const Node& objects);

  /// Throws ContentError when a scene is damaged.
  void Update();

 private:
  struct Job;

  std::shared_ptr<SceneOperation> QueueLoad(std::string_view name, LoadMode mode, size_t pace,
                                            bool isUnseen = false);
  static void AdvanceLoad(Job& job);
  static void Unload(Job& job);

  std::vector<std::string> _names;
  int _leastFramesPerLoad;
  bool _hasSceneGone = false;
  std::vector<std::unique_ptr<Job>> _jobs;
  Ahead::Batch _expanding;  // of the scenes whose loads are to come
};

}  // namespace Qel
