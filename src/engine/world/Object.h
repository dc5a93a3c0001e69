// A thing in a scene: a name, a pose, children and components. The world owns it; keep a
// Ref<Object>. A plain pointer or reference stays safe to use until the end of the frame.
#pragma once

#include <any>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/world/CastMemo.h"

namespace Qel {

class Component;
class Scene;
struct TypeInfo;

template <class T>
const TypeInfo& TypeOf();

/// Whether a search looks at inactive objects too.
enum class Inactive { Skip, Include };
/// Which pose stays the same when an object changes parents.
enum class Keep { WorldPose, LocalPose };

class Object final : public Referable {
 public:
  /// An empty object at its parent's origin, or a root of the active scene.
  static Object& Create(std::string name, Object* parent = nullptr);
  ~Object() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  std::string Path() const;
  std::string LogName() const override { return Path(); }
  const std::string& Tag() const { return _tag; }
  bool HasTag(std::string_view tag) const { return _tag == tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  int Layer() const { return _layer; }
  void SetLayer(int layer);

  /// Whether it and everything above it is switched on.
  bool IsActive() const { return _isActive; }
  bool IsActiveSelf() const { return _isActiveSelf; }
  void SetActive(bool active);

  // Hierarchy. The order of children is stable.

  Scene& GetScene() const { return *_scene; }
  Object* Parent() const { return _parent; }
  Object& Root();
  /// Goes last among its new siblings. Without a parent it becomes a root of the scene it is in.
  void SetParent(Object* parent, Keep keep = Keep::WorldPose);
  /// Makes it a root of that scene.
  void MoveToScene(Scene& scene);
  /// Makes it a root that scene loads leave alone, like every child later detached from it.
  void KeepAcrossLoads();
  int ChildCount() const { return static_cast<int>(_children.size()); }
  /// Throws when out of range.
  Object& Child(int index) const {
    if (index < 0 || index >= ChildCount()) ThrowNoChild(index);
    return *_children[index];
  }
  /// A copy, so the hierarchy may change while it is walked.
  std::vector<Object*> Children() const { return _children; }
  /// This object and everything below it, parents first.
  std::vector<Object*> Subtree(Inactive inactive = Inactive::Include);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  /// Rises whenever any object gains or loses a parent or a component, so that what a climb up the
  /// tree found can be kept until then.
  static uint64_t TreeChanges() { return _treeChanges; }
  /// True for the ancestor itself, too.
  bool IsWithin(const Object& ancestor) const;
  /// By a path of names such as "root/head", inactive objects included; null when absent.
  Object* Find(std::string_view path) const;
  /// The same, but throws when absent.
  Object& Child(std::string_view path) const;

  // Pose, in the parent's space and in the world.

  Vec3 LocalPosition() const { return _localPosition; }
  Quat LocalRotation() const { return _localRotation; }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalScale(Vec3 scale);

  const Mat4& Matrix() const {
    if (_isPoseStale) WorkOutPose();
    return _matrix;
  }
  Vec3 Position() const { return Matrix()[3]; }
  Quat Rotation() const {
    if (_isPoseStale) WorkOutPose();
    return _rotation;
  }
  /// Approximate below a parent that is both turned and unevenly scaled.
  Vec3 WorldScale() const;
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetPose(Vec3 position, Quat rotation);
  /// Whether all that has changed of its pose since it was last read is its own turn, about its
  /// own position: while its components hear OnMoved, they may keep what does not turn with it.
  bool HasOnlyTurned() const { return _isPoseStale && _hasOnlyTurned; }

  Vec3 Right() const { return Rotation() * VEC_RIGHT; }
  Vec3 Up() const { return Rotation() * VEC_UP; }
  Vec3 Forward() const { return Rotation() * VEC_FORWARD; }
  void Move(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
  /// Turns about its own axes.
  void Rotate(Quat turn) { SetLocalRotation(_localRotation * turn); }
  void LookAt(Vec3 point, Vec3 up = VEC_UP) { SetRotation(LookRotation(point - Position(), up)); }

  Vec3 TransformPoint(Vec3 local) const { return Matrix() * Vec4(local, 1); }
  /// An axis that is scaled to zero gives 0.
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Inverse(Rotation()) * world; }

  // Components, found by class or by interface. Searches begin with this object itself.

  /// Its OnCreate and OnEnable run inside this call. Needs engine/world/Type.h.
  template <class T>
  T& Add() {
    return static_cast<T&>(Add(TypeOf<T>()));
  }
  Component& Add(const TypeInfo& type);
  std::span<Component* const> Components() const { return _components; }

  template <class T>
  T* Get() const {
    return static_cast<T*>(First(&Cast<T>, Reach::Self));
  }
  template <class T>
  T& Require() const {
    T* found = Get<T>();
    if (!found) ThrowMissing(typeid(T));
    return *found;
  }
  template <class T>
  T* GetInParents() const {
    return static_cast<T*>(First(&Cast<T>, Reach::Parents));
  }
  template <class T>
  T* GetInChildren(Inactive inactive = Inactive::Skip) const {
    return static_cast<T*>(First(&Cast<T>, ReachOf(inactive)));
  }
  template <class T>
  std::vector<T*> GetAll() const {
    return All<T>(Reach::Self);
  }
  template <class T>
  std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
    return All<T>(ReachOf(inactive));
  }

  /// Calls the named operation on every component that has it, and says whether any did.
  bool Send(std::string_view operation, const std::any& argument = {});

 private:
  friend class World;
  enum class Reach { Self, Parents, ActiveChildren, Children };
  using Caster = void* (*)(Component*);

  explicit Object(std::string name) : _name(std::move(name)) {}

  template <class T>
  static void* Cast(Component* component) {
    thread_local CastMemo memo;
    return memo.Cast(component, [](Component* from) -> void* { return dynamic_cast<T*>(from); });
  }
  /// Where a search puts each match, straight into a list of the type that was asked for.
  struct Collector {
    void* list;
    void (*add)(void* list, void* match);
  };
  template <class T>
  std::vector<T*> All(Reach reach) const {
    std::vector<T*> found;
    const Collector collector{
        &found, [](void* list, void* match) {
          static_cast<std::vector<T*>*>(list)->push_back(static_cast<T*>(match));
        }};
    Search(&Cast<T>, reach, &collector);
    return found;
  }
  static Reach ReachOf(Inactive inactive) {
    return inactive == Inactive::Skip ? Reach::ActiveChildren : Reach::Children;
  }
  void* First(Caster cast, Reach reach) const { return Search(cast, reach, nullptr); }
  /// Returns the first match, or, given a collector, hands it every match.
  void* Search(Caster cast, Reach reach, const Collector* all) const;
  [[noreturn]] void ThrowMissing(const std::type_info& type) const;
  [[noreturn]] void ThrowNoChild(int index) const;

  std::vector<Object*>& Siblings() const;
  void Attach(Object* parent, Scene& scene);
  void Detach();
  void Relocate(Object* parent, Scene& scene, Keep keep);
  void InvalidatePose(bool isOwnTurn = false);
  /// The matrix and the rotation in the world, from the parent's.
  void WorkOutPose() const;
  void Notify(void (Component::*hook)()) const;

  static inline uint64_t _treeChanges = 0;

  std::string _name;
  std::string _tag;
  int _layer = 0;
  bool _isActiveSelf = true;
  bool _isActive = false;
  bool _isDying = false;
  mutable bool _isPoseStale = true;
  mutable bool _hasOnlyTurned = false;

  Scene* _scene = nullptr;
  Object* _parent = nullptr;
  std::vector<Object*> _children;
  std::vector<Component*> _components;

  Vec3 _localPosition = VEC_ZERO;
  Quat _localRotation = NO_ROTATION;
  Vec3 _localScale = VEC_ONE;
  mutable Mat4 _matrix;
  mutable Quat _rotation;
  mutable Vec3 _worldScale = VEC_ONE;
  mutable bool _isScaleStale = true;  // it is worked out from the matrix, when asked for
};

/// Copies an object or a template with everything below it: described fields are copied, and
/// references among them lead to the copy. It goes last under `parent` (or in the active scene) at
/// the original's local pose. Creation and enable hooks run inside the call.
Object& Instantiate(const Object& original, Object* parent = nullptr);
Object& Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);

/// At the end of the frame, or of the frame in which the delay (game time) runs out.
void Destroy(Object& object, float delay = 0);
void DestroyImmediately(Object& object);

/// An active object of any loaded scene, by its name or by a path that begins with any name.
Object* FindObject(std::string_view path);
std::vector<Object*> FindObjectsWithTag(std::string_view tag);
/// The roots of every loaded scene, and those that survive loads.
std::vector<Object*> RootObjects();

/// Components of all loaded scenes. It looks at every object: not for every frame.
template <class T>
std::vector<T*> FindAll(Inactive inactive = Inactive::Skip) {
  std::vector<T*> found;
  for (const Object* root : RootObjects()) {
    if (inactive == Inactive::Skip && !root->IsActive()) continue;
    for (T* component : root->GetAllInChildren<T>(inactive)) found.push_back(component);
  }
  return found;
}

template <class T>
T* FindFirst(Inactive inactive = Inactive::Skip) {
  const std::vector<T*> found = FindAll<T>(inactive);
  return found.empty() ? nullptr : found.front();
}

}  // namespace Qel
