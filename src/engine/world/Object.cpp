/*
 * Implements the tree of objects: parents, scenes, poses, and searches for objects and components.
 * Poses are worked out late: a setter stores the local value and InvalidatePose marks the object
 * and those below it stale, until a read makes WorkOutPose combine the parent's matrix with the
 * local pose. Changes of parent or scene go through Relocate, which detaches, attaches, restores
 * the world pose if asked, and then tells the components and the World. Notify reaches only
 * components that are running.
 */
#include "engine/world/Object.h"

#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "engine/world/Component.h"
#include "engine/world/Layers.h"
#include "engine/world/TypeInfo.h"
#include "engine/world/World.h"

namespace Qel {
namespace {

// An axis scaled to 0 gives 0 and not infinity: (6, 4, 2) by (2, 0, 1) is (3, 0, 2).
Vec3 DivideOrZero(Vec3 v, Vec3 divisor) {
  for (int axis = 0; axis < 3; ++axis) v[axis] = divisor[axis] != 0 ? v[axis] / divisor[axis] : 0;
  return v;
}

// Parents come before their children. When inactive objects are skipped, their whole branch is.
void AddSubtree(Object& object, Inactive inactive, std::vector<Object*>& found) {
  if (inactive == Inactive::Skip && !object.IsActive()) return;
  found.push_back(&object);
  for (int i = 0; i < object.ChildCount(); ++i) AddSubtree(object.Child(i), inactive, found);
}

/// Splits "a/b/c" into "a" and "b/c".
std::pair<std::string_view, std::string_view> SplitFirstName(std::string_view path) {
  const size_t slash = path.find('/');
  if (slash == path.npos) return {path, {}};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

Object& Object::Create(std::string name, Object* parent) {
  World& world = World::Get();
  return world.CreateObject(std::move(name), parent, world.ActiveScene());
}

Object::~Object() = default;

std::string Object::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

void Object::SetLayer(int layer) {
  if (layer < 0 || layer >= LAYER_COUNT) throw std::out_of_range("no such layer");
  if (std::exchange(_layer, layer) != layer) Notify(&Component::OnLayerChanged);
}

void Object::SetActive(bool active) {
  if (_isActiveSelf == active || !IsAlive()) return;
  _isActiveSelf = active;
  if (_parent) _parent->Notify(&Component::OnChildrenChanged);
  World::Get().Refresh(*this);
}

Object& Object::Root() { return _parent ? _parent->Root() : *this; }

void Object::SetParent(Object* parent, Keep keep) {
  if (parent == _parent) return;
  // IsWithin also holds for the object itself, so this rules out both a cycle and an object as its
  // own parent.
  if (parent && (!parent->IsAlive() || parent->IsWithin(*this))) {
    throw std::invalid_argument(fmt::format("{} cannot go under {}", Path(), parent->Path()));
  }
  // Without a parent it becomes a root of the scene that it is already in.
  Relocate(parent, parent ? *parent->_scene : *_scene, keep);
}

void Object::MoveToScene(Scene& scene) { Relocate(nullptr, scene, Keep::WorldPose); }
void Object::KeepAcrossLoads() { MoveToScene(World::Get().PersistentScene()); }

void Object::Relocate(Object* parent, Scene& scene, Keep keep) {
  if (!IsAlive()) return;
  // Read before Detach, while the old parent still determines the world pose.
  const Vec3 position = Position(), scale = WorldScale();
  const Quat rotation = Rotation();
  Detach();
  Attach(parent, scene);
  // The cached matrix still comes from the old parent. The setters below cannot be relied on for
  // this, as they invalidate only when a local value changes.
  InvalidatePose();
  if (keep == Keep::WorldPose) {
    SetPose(position, rotation);
    // The parent's matrix with this object's new rotation but without its scale, so the column
    // lengths are what the parents contribute along its own axes. A world scale of 3 under a
    // parent scaled by 2 gives a local 1.5. SetPose must come first, since it sets _localRotation.
    const Mat4 unscaled = (parent ? parent->Matrix() : Mat4(1)) * PoseMatrix({}, _localRotation);
    const Vec3 inherited(Length(Vec3(unscaled[0])), Length(Vec3(unscaled[1])),
                         Length(Vec3(unscaled[2])));
    // Under a parent that is shrunk to nothing there is no scale to match: keep the old one.
    if (inherited.x * inherited.y * inherited.z != 0) SetLocalScale(scale / inherited);
  }
  // Each object holds its own scene pointer. Parents are told first, so during a hook the objects
  // further down may still have the old scene.
  for (Object* object : Subtree()) {
    object->_scene = &scene;
    object->Notify(&Component::OnParentChanged);
  }
  World::Get().Refresh(*this);
}

// Roots are siblings through their scene. The answer depends on _parent and _scene, so Detach must
// run before these change, and Attach sets both before it asks.
std::vector<Object*>& Object::Siblings() const {
  return _parent ? _parent->_children : _scene->_roots;
}

void Object::Attach(Object* parent, Scene& scene) {
  ++_treeChanges;
  _parent = parent;
  _scene = &scene;
  Siblings().push_back(this);
  if (_parent) _parent->Notify(&Component::OnChildrenChanged);
}

void Object::Detach() {
  ++_treeChanges;
  RemoveFirst(Siblings(), this);
  if (_parent) _parent->Notify(&Component::OnChildrenChanged);
}

void Object::ThrowNoChild(int index) const {
  throw std::out_of_range(fmt::format("{} has no child {}", Path(), index));
}

Object& Object::Child(std::string_view path) const {
  if (Object* found = Find(path)) return *found;
  throw std::out_of_range(fmt::format("{} has no child \"{}\"", Path(), path));
}

std::vector<Object*> Object::Subtree(Inactive inactive) {
  std::vector<Object*> found;
  AddSubtree(*this, inactive, found);
  return found;
}

int Object::SiblingIndex() const { return IndexOf(Siblings(), this); }

void Object::SetSiblingIndex(int index) {
  std::vector<Object*>& siblings = Siblings();
  if (!RemoveFirst(siblings, this)) return;
  // The index counts without this object: moving a to 1 in a, b, c gives b, a, c. One that is too
  // large puts it last, a negative one first.
  siblings.insert(siblings.begin() + Clamp(index, 0, Count(siblings)), this);
  if (_parent) _parent->Notify(&Component::OnChildrenChanged);
}

bool Object::IsWithin(const Object& ancestor) const {
  return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

// Inactive children are found too. Where several share a name, the next is tried if the rest of
// the path is not under the first. A ".." above a root gives null.
Object* Object::Find(std::string_view path) const {
  const auto [name, rest] = SplitFirstName(path);
  if (name == "..") return _parent && !rest.empty() ? _parent->Find(rest) : _parent;
  for (Object* child : _children) {
    if (child->_name != name) continue;
    if (Object* found = rest.empty() ? child : child->Find(rest)) return found;
  }
  return nullptr;
}

void Object::SetLocalPosition(Vec3 position) {
  // Refused here because one such value would spread into the matrix of everything below. The old
  // position stays.
  if (!IsFinite(position)) return Log::Error("{}: refused a position that is not finite", Path());
  if (std::exchange(_localPosition, position) != position) InvalidatePose();
}

void Object::SetLocalRotation(Quat rotation) {
  if (!IsFinite(rotation)) return Log::Error("{}: refused a rotation that is not finite", Path());
  if (rotation == _localRotation) return;
  _localRotation = Normalized(rotation);
  // A turn leaves the object's own position as it was but moves its children, which InvalidatePose
  // treats differently.
  InvalidatePose(/*isOwnTurn=*/true);
}

void Object::SetLocalScale(Vec3 scale) {
  if (!IsFinite(scale)) return Log::Error("{}: refused a scale that is not finite", Path());
  if (std::exchange(_localScale, scale) != scale) InvalidatePose();
}

// Components hear once, not at each change, until the pose is read again. Three turns in a row
// give one OnMoved; a turn followed by a move gives two.
void Object::InvalidatePose(bool isOwnTurn) {
  // Whatever is stale has only stale objects below it, and all of them have been told. Those
  // below one that turned have moved, but its own components, told only of a turn, hear again
  // when it moves further.
  if (_isPoseStale) {
    if (!isOwnTurn && std::exchange(_hasOnlyTurned, false)) Notify(&Component::OnMoved);
    return;
  }
  _isPoseStale = true;
  _hasOnlyTurned = isOwnTurn;
  // Goes down the whole branch, which keeps the rule that below a stale object everything is
  // stale. The early return above depends on it.
  for (Object* child : _children) child->InvalidatePose();
  Notify(&Component::OnMoved);
}

void Object::WorkOutPose() const {
  const Mat4 local = PoseMatrix(_localPosition, _localRotation, _localScale);
  _matrix = _parent ? _parent->Matrix() * local : local;
  // Reads the parent's _rotation directly, which relies on the call of Matrix() just above to
  // bring the parent up to date.
  _rotation = _parent ? _parent->_rotation * _localRotation : _localRotation;
  _isPoseStale = false;
  _hasOnlyTurned = false;
  // The world scale is left until someone asks for it in WorldScale.
  _isScaleStale = true;
}

Vec3 Object::WorldScale() const {
  // Must come before the test of _isScaleStale, which working out the pose sets.
  const Mat4& matrix = Matrix();
  if (!_parent) return _localScale;
  if (std::exchange(_isScaleStale, false)) {
    // Measured along the object's own axes and not as a length, so a mirrored axis keeps its minus
    // sign.
    _worldScale = {Dot(Vec3(matrix[0]), Right()), Dot(Vec3(matrix[1]), Up()),
                   Dot(Vec3(matrix[2]), Forward())};
  }
  return _worldScale;
}

void Object::SetPosition(Vec3 position) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Object::SetRotation(Quat rotation) {
  // The world rotation is the parent's times the local one, so the parent's is undone from the
  // left.
  SetLocalRotation(_parent ? Inverse(_parent->Rotation()) * rotation : rotation);
}

void Object::SetPose(Vec3 position, Quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

// Starts at the root and undoes position, rotation and scale at each level on the way down. With
// no matrix to invert, a scale of 0 does no harm. For a root at (10, 0, 0) scaled by 2, the world
// point (14, 0, 0) becomes (2, 0, 0).
Vec3 Object::InverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
  return DivideOrZero(Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

Component& Object::Add(const TypeInfo& type) {
  Component& component = World::Get().CreateComponent(*this, type);
  World::Get().Refresh(component);
  return component;
}

// Without a collector the first match ends the search. With one, each match is added and the
// result is null, so the recursion runs through to the end.
void* Object::Search(Caster cast, Reach reach, const Collector* all) const {
  for (Component* component : _components) {
    void* match = cast(component);
    if (match && !all) return match;
    if (match) all->add(all->list, match);
  }
  if (reach == Reach::Self) return nullptr;
  if (reach == Reach::Parents) return _parent ? _parent->Search(cast, reach, all) : nullptr;
  for (const Object* child : _children) {
    // Only children are tested: the object on which the search starts is searched even if
    // inactive.
    if (reach == Reach::ActiveChildren && !child->_isActiveSelf) continue;
    if (void* match = child->Search(cast, reach, all)) return match;
  }
  return nullptr;
}

void Object::ThrowMissing(const std::type_info& type) const {
  throw std::logic_error(fmt::format("{} has no {}", Path(), TypeName(type)));
}

bool Object::Send(std::string_view operation, const std::any& argument) {
  bool wasHeard = false;
  // Goes over a copy, since an operation may change the object's list of components. One that was
  // destroyed by an earlier operation is passed over, and the others are called even after one has
  // answered.
  for (Component* component : std::vector(_components)) {
    if (component->IsAlive()) wasHeard |= CallOperation(*component, operation, argument);
  }
  return wasHeard;
}

void Object::Notify(void (Component::*hook)()) const {
  // Goes over the list itself, so a hook called from here must not add or remove components of
  // this object.
  for (Component* component : _components) {
    if (component->_isRunning) (component->*hook)();
  }
}

Object& Instantiate(const Object& original, Object* parent) {
  return World::Get().Instantiate(original, parent, nullptr);
}

Object& Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
  // The position and rotation are in the world, also under a parent, because SetPose converts
  // them.
  return World::Get().Instantiate(original, parent,
                                  [&](Object& copy) { copy.SetPose(position, rotation); });
}

void Destroy(Object& object, float delay) { World::Get().DestroyLater(object, delay); }
void DestroyImmediately(Object& object) { World::Get().DestroyNow(object); }

// Loaded scenes come first and the persistent one last, which decides whose object FindObject
// meets first. The result is a copy, so it stays valid when roots come or go.
std::vector<Object*> RootObjects() {
  std::vector<Object*> roots;
  for (const Scene* scene : World::Get().LoadedScenes()) {
    roots.insert(roots.end(), scene->Roots().begin(), scene->Roots().end());
  }
  const auto& survivors = World::Get().PersistentScene().Roots();
  roots.insert(roots.end(), survivors.begin(), survivors.end());
  return roots;
}

// The first name may match an active object at any depth, not just a root. Find then follows the
// rest, and as it also returns inactive objects, the result is tested before the search ends.
Object* FindObject(std::string_view path) {
  const auto [name, rest] = SplitFirstName(path);
  for (Object* root : RootObjects()) {
    for (Object* object : root->Subtree(Inactive::Skip)) {
      if (object->Name() != name) continue;
      Object* found = rest.empty() ? object : object->Find(rest);
      if (found && found->IsActive()) return found;
    }
  }
  return nullptr;
}

std::vector<Object*> FindObjectsWithTag(std::string_view tag) {
  std::vector<Object*> found;
  // Gathers the active objects of each scene first and then drops those without the tag, so
  // inactive ones are not found.
  for (Object* root : RootObjects()) AddSubtree(*root, Inactive::Skip, found);
  std::erase_if(found, [&](const Object* object) { return !object->HasTag(tag); });
  return found;
}

}  // namespace Qel
