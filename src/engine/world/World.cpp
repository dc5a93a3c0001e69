/*
 * Owns scenes, objects and components and drives the components' hooks. A change of activity runs
 * in two stages: UpdateActiveFlags settles the flags of a subtree and collects the components
 * affected, then RefreshAll runs their hooks in order. Enabled components wait in _awaitingStart
 * until the next phase, which starts them and enters them in the hook lists. What is destroyed
 * moves from _living to _graveyard and is freed by EndFrame, so raw pointers stay readable while
 * hooks create, move and destroy things in the middle of a step.
 */
#include "engine/world/World.h"

#include "engine/base/Lists.h"
#include "engine/world/Component.h"

namespace Qel {
namespace {

int OrderOf(const Component* component) { return component->GetType().order; }

}  // namespace

// The order of the lists must follow Phase, since Run picks one by its number.
World::World()
    : _hooks{HookList(Phase::Early, &Component::OnEarlyFrame),
             HookList(Phase::Step, &Component::OnStep), HookList(Phase::Frame, &Component::OnFrame),
             HookList(Phase::Late, &Component::OnLateFrame)} {
  _activeScene = &CreateScene("", -1);
  // The template scene is not woken, which keeps originals and half-made copies from running
  // hooks.
  _activeScene->_isAwake = _persistentScene._isAwake = true;
}

World::~World() { Clear(); }

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> loaded = _scenes;
  std::erase_if(loaded, [](const Scene* scene) { return !scene->_isAwake; });
  return loaded;
}

Scene& World::CreateScene(std::string name, int buildIndex) {
  Scene* scene = new Scene(std::move(name), buildIndex);
  scene->_visit = _scenesMadeByName[scene->Name()]++;
  scene->_serial = ++_scenesMade;
  _living.emplace(scene, scene);
  _scenes.push_back(scene);
  return *scene;
}

void World::AddScene(Scene& scene) {
  scene._isAwake = true;
  scene._awokeInFrame = _clock.frameCount;
  std::vector<Component*> components;
  for (Object* root : scene._roots) UpdateActiveFlags(*root, components);
  RefreshAll(std::move(components));
}

void World::SwitchToScene(Scene& scene) {
  // The old scene stays the active one while it goes, so that what its hooks create goes with it.
  Scene& previous = *_activeScene;
  // Takes every awake scene but the active one, so the new scene must still be asleep here.
  for (Scene* loaded : LoadedScenes()) UnloadScene(*loaded);
  DestroyRoots(previous);
  _activeScene = &scene;
  UnloadScene(previous);
  // Before AddScene, whose hooks may already ask for the time since the load.
  _clock.gameAtLoad = _clock.game;
  AddScene(scene);
}

void World::UnloadScene(Scene& scene) {
  if (&scene == _activeScene || !scene.IsAlive()) return;
  DestroyRoots(scene);
  RemoveFirst(_scenes, &scene);
  scene.Expire();
  Bury(scene);
}

void World::DestroyRoots(Scene& scene) {
  // Hooks may add new roots while the old ones go, so this repeats until none is left.
  while (!scene._roots.empty()) {
    // Everything is disabled before anything is destroyed: an OnDisable still finds its partners.
    const std::vector<Object*> roots = scene._roots;
    std::vector<Component*> components;
    scene._isAwake = false;
    for (Object* root : roots) UpdateActiveFlags(*root, components);
    RefreshAll(std::move(components));
    for (Object* root : roots) {
      // A root that a hook moved to another scene is spared.
      if (root->_scene == &scene) DestroyNow(*root);
    }
  }
}

Object& World::CreateObject(std::string name, Object* parent, Scene& scene) {
  if (parent && !parent->IsAlive()) throw std::invalid_argument("the parent has been destroyed");
  Object* object = new Object(std::move(name));
  _living.emplace(object, object);
  object->Attach(parent, parent ? *parent->_scene : scene);
  object->_isActive = parent ? parent->_isActive : scene._isAwake;
  return *object;
}

Component& World::CreateComponent(Object& object, const TypeInfo& type) {
  if (!object.IsAlive()) throw std::invalid_argument("the object has been destroyed");
  Component* component = type.create();
  _living.emplace(component, component);
  component->_object = &object;
  component->_type = &type;
  object._components.push_back(component);
  ++Object::_treeChanges;
  return *component;
}

Object& World::Instantiate(const Object& original, Object* parent,
                           const std::function<void(Object&)>& prepare) {
  CopyMap copies;
  Object& copy = CopyTree(original, nullptr, copies);
  // After the whole tree is copied, because a field may refer to a part that comes later in it.
  for (const auto& [from, to] : copies.components) from->_type->CopyFields(*from, *to, copies);

  if (parent && !parent->IsAlive()) throw std::invalid_argument("the parent has been destroyed");
  copy.Detach();
  copy.Attach(parent, parent ? *parent->_scene : *_activeScene);
  for (Object* object : copy.Subtree()) object->_scene = copy._scene;
  // The last chance to set values before OnCreate, as the copy is still inactive.
  if (prepare) prepare(copy);
  Refresh(copy);
  return copy;
}

// The copy grows among the templates, where nothing wakes up.
Object& World::CopyTree(const Object& original, Object* parent, CopyMap& copies) {
  Object& copy = CreateObject(original._name, parent, _templateScene);
  copy._tag = original._tag;
  copy._layer = original._layer;
  copy._isActiveSelf = original._isActiveSelf;
  copy._localPosition = original._localPosition;
  copy._localRotation = original._localRotation;
  copy._localScale = original._localScale;
  copies.counterparts[&original] = &copy;
  for (const Component* component : original._components) {
    Component& twin = CreateComponent(copy, *component->_type);
    twin._isEnabled = component->_isEnabled;
    copies.counterparts[component] = &twin;
    copies.components.emplace_back(component, &twin);
  }
  for (const Object* child : original._children) CopyTree(*child, &copy, copies);
  return copy;
}

void World::Refresh(Object& object) {
  std::vector<Component*> components;
  UpdateActiveFlags(object, components);
  RefreshAll(std::move(components));
}

void World::UpdateActiveFlags(Object& object, std::vector<Component*>& affected) {
  const bool isAllowed = object._parent ? object._parent->_isActive : object._scene->_isAwake;
  const bool isActive = isAllowed && object._isActiveSelf && !object._isDying;
  // Children depend on the tree above them through this flag alone, so when it stays the same the
  // subtree needs no visit. Turning on a child of an inactive parent ends here.
  if (std::exchange(object._isActive, isActive) == isActive) return;
  for (Component* component : object._components) {
    // Routines end when the object goes inactive; Refresh of a component that is merely disabled
    // does not stop them.
    if (!isActive) component->StopAllRoutines();
    affected.push_back(component);
  }
  for (Object* child : object._children) UpdateActiveFlags(*child, affected);
}

// Any hook may undo what led here, so each step looks at the present state.
void World::RefreshAll(std::vector<Component*> components) {
  std::ranges::stable_sort(components, {}, OrderOf);
  // Two passes, so that the OnCreate hooks due in a batch have run before its first OnEnable.
  for (Component* component : components) CreateIfDue(*component);
  for (Component* component : components) Refresh(*component);
}

void World::CreateIfDue(Component& component) {
  // Being enabled is not asked for: a disabled component on an active object is created too.
  if (component._isCreated || component._isDying || !component._object->_isActive) return;
  component._isCreated = true;
  Guarded(component, [&] { component.OnCreate(); });
}

void World::Refresh(Component& component) {
  CreateIfDue(component);
  const bool shouldRun = component.IsActiveAndEnabled() && !component._isDying;
  // Stored before the hooks run, so that a nested call sees the new state and a repeated one does
  // nothing.
  if (std::exchange(component._isRunning, shouldRun) == shouldRun) return;
  if (shouldRun) {
    _awaitingStart.emplace_back(component);
    Guarded(component, [&] { component.OnEnable(); });
  } else {
    for (HookList& list : _hooks) list.NoteStopped(component);
    Guarded(component, [&] { component.OnDisable(); });
  }
}

void World::RunStartHooks() {
  // OnStart may enable further components; they start in the same call.
  while (!_awaitingStart.empty()) {
    std::vector<Ref<Component>> due = std::exchange(_awaitingStart, {});
    RemoveDead(due);
    std::ranges::stable_sort(due, {}, OrderOf);
    for (Component* component : due) {
      // A hook may have destroyed or disabled it since it was queued.
      if (!component || !component->_isRunning) continue;
      for (HookList& list : _hooks) list.Add(*component);
      // A component enabled again rejoins the lists but gets no second OnStart.
      if (!std::exchange(component->_isStarted, true)) {
        Guarded(*component, [&] { component->OnStart(); });
      }
    }
  }
}

void World::Run(Phase phase) {
  RunStartHooks();
  _hooks[static_cast<size_t>(phase)].Run();
}

void World::Broadcast(const std::function<void(Component&)>& call) {
  std::vector<Component*> components = FindAll<Component>();
  std::ranges::stable_sort(components, {}, OrderOf);
  for (Component* component : components) {
    if (component->IsAlive()) Guarded(*component, [&] { call(*component); });
  }
}

void World::DestroyLater(Referable& target, float delay) {
  // In game time: with a delay of 2 set at 10 s, the target goes in the first EndFrame at 12 s or
  // later.
  _doomed.push_back({target, _clock.game + delay});
}

void World::DestroyNow(Object& object) {
  if (std::exchange(object._isDying, true)) return;
  // With _isDying set the whole subtree turns inactive, so its OnDisable hooks precede the first
  // OnDestroy.
  Refresh(object);
  for (Object* part : object.Subtree()) {
    for (Component* component : std::vector(part->_components)) {
      // A hook may have moved this part out of the object, which saves it.
      if (part->IsWithin(object)) EndLife(*component);
    }
  }
  // A hook may have destroyed an ancestor, which has then taken this object with it.
  if (!object.IsAlive()) return;
  object.Detach();
  for (Object* part : object.Subtree()) {
    for (Component* component : part->_components) {
      component->Expire();
      Bury(*component);
    }
    part->_isDying = true;
    part->Expire();
    Bury(*part);
  }
}

void World::DestroyNow(Component& component) {
  if (component._isDying) return;
  EndLife(component);
  // OnDestroy may have destroyed the whole object, and this component with it.
  if (!component.IsAlive()) return;
  RemoveFirst(component._object->_components, &component);
  ++Object::_treeChanges;
  component.Expire();
  Bury(component);
}

void World::EndLife(Component& component) {
  if (std::exchange(component._isDying, true)) return;
  component.StopAllRoutines();
  Refresh(component);
  if (component._isCreated) Guarded(component, [&] { component.OnDestroy(); });
}

void World::Bury(Referable& dead) {
  // The target must be in _living: extract gives an empty node for anything else.
  _graveyard.push_back(std::move(_living.extract(&dead).mapped()));
}

void World::EndFrame() {
  // By index: destroying one thing may doom another.
  for (size_t i = 0; i < _doomed.size(); ++i) {
    if (_doomed[i].time > _clock.game) continue;
    // Null when it died in another way; both casts then give null too.
    Referable* target = _doomed[i].target;
    if (auto* object = dynamic_cast<Object*>(target)) DestroyNow(*object);
    if (auto* component = dynamic_cast<Component*>(target)) DestroyNow(*component);
  }
  std::erase_if(_doomed, [](const Doomed& doomed) { return !doomed.target; });
  for (HookList& list : _hooks) list.Tidy();
  // Frees the memory, so EndFrame must not be called from within a hook, whose own component may
  // be lying here.
  _graveyard.clear();
}

void World::Clear() {
  for (Scene* scene : std::vector(_scenes)) DestroyRoots(*scene);
  DestroyRoots(_persistentScene);
  DestroyRoots(*_activeScene);
  DestroyRoots(_templateScene);
  // This comes before EndFrame, since routine frames may hold references to objects that it frees.
  _scheduler.Resume(Scheduler::Moment::EndOfFrame);  // frees the stopped routines
  EndFrame();
}

}  // namespace Qel
