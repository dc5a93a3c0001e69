// Owns every scene, object and component, and calls their hooks. Game code goes through Object,
// Component and Time; this is the side that the rest of the engine sees.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Service.h"
#include "engine/world/Clock.h"
#include "engine/world/HookList.h"
#include "engine/world/Scene.h"
#include "engine/world/Scheduler.h"

namespace Qel {

class World : public Service<World> {
 public:
  World();
  ~World();

  Clock& GetClock() { return _clock; }
  Scheduler& Routines() { return _scheduler; }

  /// Where new objects go.
  Scene& ActiveScene() const { return *_activeScene; }
  Scene& PersistentScene() { return _persistentScene; }
  Scene& TemplateScene() { return _templateScene; }
  std::vector<Scene*> LoadedScenes() const;
  /// An empty scene, asleep so that it can be filled in peace.
  Scene& CreateScene(std::string name, int buildIndex);
  /// Wakes the scene beside those that are loaded.
  void AddScene(Scene& scene);
  /// Unloads every loaded scene, then wakes this one as the active scene.
  void SwitchToScene(Scene& scene);
  /// The active scene cannot be unloaded, only replaced.
  void UnloadScene(Scene& scene);

  /// Under `parent`, or else a root of `scene`.
  Object& CreateObject(std::string name, Object* parent, Scene& scene);
  /// `prepare` sees the finished copy, in its place, before any of its hooks has run.
  Object& Instantiate(const Object& original, Object* parent,
                      const std::function<void(Object&)>& prepare);

  // The frame.

  void RunStartHooks();
  /// Start hooks that are still due come first.
  void Run(Phase phase);
  /// Destroys what is due, and frees everything destroyed during the frame.
  void EndFrame();
  /// Calls every created component of every active object.
  void Broadcast(const std::function<void(Component&)>& call);
  /// Destroys everything, while the services that components rely on are still there.
  void Clear();

 private:
  friend class Component;
  friend class Object;
  friend void Destroy(Object&, float);
  friend void Destroy(Component&, float);
  friend void DestroyImmediately(Object&);
  friend void DestroyImmediately(Component&);

  struct Doomed {
    Ref<Referable> target;
    double time;
  };

  Component& CreateComponent(Object& object, const TypeInfo& type);
  Object& CopyTree(const Object& original, Object* parent, CopyMap& copies);

  /// Brings active flags up to date and calls the hooks that are then due.
  void Refresh(Object& object);
  void Refresh(Component& component);
  void UpdateActiveFlags(Object& object, std::vector<Component*>& affected);
  void RefreshAll(std::vector<Component*> components);
  void CreateIfDue(Component& component);

  void DestroyLater(Referable& target, float delay);
  void DestroyNow(Object& object);
  void DestroyNow(Component& component);
  void EndLife(Component& component);
  void DestroyRoots(Scene& scene);
  void Bury(Referable& dead);

  Clock _clock;
  Scene _persistentScene{"persistent", -1};
  Scene _templateScene{"templates", -1};
  std::vector<Scene*> _scenes;
  Scene* _activeScene;
  std::map<std::string, int, std::less<>> _scenesMadeByName;
  int _scenesMade = 0;

  std::unordered_map<const Referable*, std::unique_ptr<Referable>> _living;
  std::vector<std::unique_ptr<Referable>> _graveyard;
  std::vector<Doomed> _doomed;

  std::vector<Ref<Component>> _awaitingStart;
  std::array<HookList, PHASE_COUNT> _hooks;
  Scheduler _scheduler{_clock};
};

}  // namespace Qel
