/*
 * Fits canvases to the window or a camera, paints them, and converts between screen points and
 * their planes. The outermost canvas decides mode, camera and scale for those nested in it, so
 * most questions go through Root, which is cached until the object tree changes. UpdateAll fits
 * first and flushes the layouts after, so that layouts work with the new sizes. Draw serves the
 * canvases seen through cameras and DrawOverlay the overlays; both end in Paint, which leaves
 * nested canvases without an order to the canvas around them.
 */
#include "engine/ui/Canvas.h"

#include "engine/animation/Keyable.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Roster.h"
#include "engine/ui/draw/CanvasWalk.h"
#include "engine/ui/draw/PictureAtlas.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

CanvasMode ModeOfRoot(CanvasMode mode, bool hasCamera) {
  return mode == CanvasMode::Camera && !hasCamera ? CanvasMode::Overlay : mode;
}

float ScaleFactorOfRoot(CanvasScaling scaling) {
  // At least one pixel each way, since Fit divides by the result. A 1280 x 1440 window has the
  // ratios 1 and 2, which gives 1 for Fit and 1.5 for Average.
  const Vec2 ratios = Vec2(glm::max(Window::Size(), 1)) / Canvas::REFERENCE_SIZE;
  return scaling == CanvasScaling::Fit ? std::min(ratios.x, ratios.y) : (ratios.x + ratios.y) / 2;
}

}  // namespace

void Canvas::Describe(Type<Canvas>& type) {
  type.Field("order", &Canvas::order)
      .Field("mode", &Canvas::mode)
      .Field("scaling", &Canvas::scaling)
      .Field("camera", &Canvas::camera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("blocksPointer", &Canvas::blocksPointer)
      .Order(-1000);
}

std::vector<Canvas*> Canvas::All() {
  std::vector<Canvas*> all = Roster<Canvas>::All();
  std::erase_if(all, [](const Canvas* canvas) { return !canvas->IsDrawnApart(); });
  // False sorts before true, so overlays come after all the others whatever their order. The sort
  // is stable, so equal canvases keep their roster order.
  std::ranges::stable_sort(all, {}, [](const Canvas* canvas) {
    return std::pair(canvas->Mode() == CanvasMode::Overlay, canvas->SortingOrder());
  });
  return all;
}

UIRect& Canvas::GetRect() const {
  if (!_rect) _rect = UIRect::Of(GetObject());
  return *_rect;
}

void Canvas::UpdateAll() {
  // Goes through a copy, so the loop does not depend on the roster staying unchanged while
  // canvases are fitted.
  for (Canvas* canvas : std::vector(Roster<Canvas>::All())) canvas->Fit();
  UIElement::FlushLayouts();
  PictureAtlas::LetGoIfUnused();
}

// Asked for many times a frame, and the climb to it only changes with the tree.
const Canvas& Canvas::Root() const {
  // The exchange stores the present count while the old one is compared, so further calls return
  // the cached root until the tree changes again.
  if (std::exchange(_rootSeen, Object::TreeChanges()) != Object::TreeChanges() || !_root) {
    const Object* parent = GetObject().Parent();
    // The search starts at the parent, or it would find this canvas itself. Each outer canvas
    // caches its own root on the way.
    const Canvas* outer = parent ? parent->GetInParents<Canvas>() : nullptr;
    _root = outer ? &outer->Root() : this;
  }
  return *_root;
}

CanvasMode Canvas::Mode() const {
  const Canvas& root = Root();
  return ModeOfRoot(root.mode, root.camera.Get() != nullptr);
}

// An order of 0 that has been set still counts as an order and sets a nested canvas apart.
bool Canvas::IsDrawnApart() const { return order || &Root() == this; }

void Canvas::SetCamera(Camera* viewer) {
  camera = viewer;
  Fit();
}

Camera* Canvas::Viewer() const {
  if (Mode() == CanvasMode::Overlay) return nullptr;
  return GetCamera() ? GetCamera() : Camera::Main();
}

float Canvas::ScaleFactor() const { return ScaleFactorOfRoot(Root().scaling); }

void Canvas::Fit() {
  UIRect& rect = GetRect();
  // Nested canvases are not fitted to the window, and a world canvas keeps the pose and size it
  // was given.
  if (&Root() != this || mode == CanvasMode::World) return;

  // This is its own root, which spares the climb to find it again.
  Object& object = GetObject();
  float unit = ScaleFactorOfRoot(scaling);
  // A 1920 x 1080 window has a unit of 1.5 pixels and a size of 1280 x 720. One of 1000 x 1000
  // under Fit has 0.78125 and becomes 1280 x 1280.
  Vec2 size = Vec2(Window::Size()) / unit;
  if (ModeOfRoot(mode, camera.Get() != nullptr) == CanvasMode::Overlay) {
    // The pose can be kept, but the rectangle's size is not part of what was noted and is set
    // again.
    if (_fitted.Holds(object, Window::Size(), scaling)) return rect.SetSize(size);
    object.SetPose({Vec2(Window::Size()) / 2.0f, 0}, NO_ROTATION);
  } else {
    // Forgets the overlay's fit, as the pose set here would no longer match it. The camera exists
    // on this branch, because ModeOfRoot falls back to Overlay without one.
    _fitted = {};
    const Vec3 center = camera->ViewportToWorld({0.5f, 0.5f, planeDistance});
    object.SetPose(center, camera->GetObject().Rotation());
    // Centre to top edge is half the view's height at that distance. If it is 36 world units and
    // size.y is 720, a canvas unit is 72 / 720 = 0.1 world units.
    unit = 2 * Distance(center, camera->ViewportToWorld({0.5f, 1, planeDistance})) / size.y;
    size.x = size.y * camera->Aspect();
  }
  const Vec3 inherited = object.Parent() ? object.Parent()->WorldScale() : VEC_ONE;
  // Divides out the parents' scale, so under a parent scaled by 2 a unit of 1.5 becomes a local
  // scale of 0.75. If any axis is zero the division is impossible and the scale stays as it is.
  if (inherited.x * inherited.y * inherited.z != 0) object.SetLocalScale(unit / inherited);
  if (ModeOfRoot(mode, camera.Get() != nullptr) == CanvasMode::Overlay) {
    // Must come after the pose and scale are set, because Holds compares against the poses the fit
    // left behind.
    _fitted.Note(object, Window::Size(), scaling);
  }
  rect.SetSize(size);
}

bool Canvas::Fitted::Holds(const Object& object, IVec2 windowSize, CanvasScaling scalingNow) const {
  if (treeChanges != Object::TreeChanges() || window != windowSize || scaling != scalingNow) {
    return false;
  }
  size_t at = 0;
  for (const Object* above = &object; above; above = above->Parent(), ++at) {
    const Pose pose{above->LocalPosition(), above->LocalRotation(), above->LocalScale()};
    // The first test stops the walk from reading past the noted poses if the chain is longer; the
    // return below catches a shorter one.
    if (at == poses.size() || poses[at] != pose) return false;
  }
  return at == poses.size();
}

void Canvas::Fitted::Note(const Object& object, IVec2 windowSize, CanvasScaling scalingNow) {
  treeChanges = Object::TreeChanges();
  window = windowSize;
  scaling = scalingNow;
  poses.clear();
  for (const Object* above = &object; above; above = above->Parent()) {
    poses.push_back({above->LocalPosition(), above->LocalRotation(), above->LocalScale()});
  }
}

Vec2 Canvas::WorldToScreen(Vec3 point) const {
  const Camera* viewer = Viewer();
  // On an overlay world units are pixels already, so only the depth is dropped.
  return viewer ? viewer->WorldToScreen(point) : point;
}

std::optional<Vec2> Canvas::ScreenToLocal(const Object& object, Vec2 point) const {
  const Camera* viewer = Viewer();
  // A world canvas with no camera to look through has no screen point to convert.
  if (!viewer && Mode() != CanvasMode::Overlay) return std::nullopt;
  const Ray ray = viewer ? viewer->ScreenRay(point) : Ray{{point, 0}, VEC_FORWARD};

  // It is zero for an object that is shrunk to nothing, and for one that is seen edge on.
  const Vec3 normal = Cross(Vec3(object.Matrix()[0]), Vec3(object.Matrix()[1]));
  const float facing = Dot(ray.direction, normal);
  if (facing == 0) return std::nullopt;
  // The normal is not of unit length, but its length is in both products and cancels out.
  const float distance = Dot(object.Position() - ray.origin, normal) / facing;
  // Behind a camera nothing can be hit. An overlay's ray starts at depth zero, and its objects may
  // lie on either side of that.
  if (viewer && distance < 0) return std::nullopt;
  return Vec2(object.InverseTransformPoint(ray.At(distance)));
}

Bounds Canvas::WorldBounds() const {
  const Rect& rect = GetRect().LocalRect();
  return Bounds::FromSize({rect.Center(), 0}, {rect.size, 0}).Transformed(GetObject().Matrix());
}

void Canvas::Draw(DrawList& list) {
  if (Mode() == CanvasMode::Overlay) return;
  // The mode is tested first because only in Camera mode is GetCamera certain to be there. Views
  // from another position than the canvas's own camera skip it.
  const bool isForOtherView = Mode() == CanvasMode::Camera &&
                              list.GetView().position != GetCamera()->GetObject().Position();
  if (!isForOtherView) Paint(list, GetObject().Matrix());
}

void Canvas::DrawOverlay(DrawList& list, IVec2 screenSize) {
  if (Mode() != CanvasMode::Overlay) return;
  // The target may differ in size from the window. At twice a 1920 x 1080 window, stretch is 2 and
  // a scale factor of 1.5 makes a pixel 1 / 3 of a unit wide.
  const Vec2 stretch = Vec2(screenSize) / Vec2(Window::Size());
  Paint(list, PoseMatrix(VEC_ZERO, NO_ROTATION, {stretch, stretch.y}) * GetObject().Matrix(),
        1 / (ScaleFactor() * stretch.y));
}

void Canvas::Paint(DrawList& list, const Mat4& toWorld, std::optional<float> pixel) {
  if (!IsDrawnApart()) return;
  CanvasPainter painter(pixel);
  PaintCanvas(*this, painter);
  painter.Submit(list, toWorld);
}

void Canvas::OnEnable() {
  Drawable::OnEnable();
  Roster<Canvas>::Join(*this);
  Roster<IOverlay>::Join(*this);
  // Catches up with window changes made while the canvas was off the roster, where UpdateAll does
  // not reach it.
  Fit();
}

void Canvas::OnDisable() {
  Drawable::OnDisable();
  Roster<Canvas>::Leave(*this);
  Roster<IOverlay>::Leave(*this);
}

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
  type.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksPointer", &CanvasGroup::blocksPointer)
      .Field("keepsSelection", &CanvasGroup::keepsSelection)
      .With(Keyable("alpha", &CanvasGroup::alpha))
      .Operation("SetAlpha", &CanvasGroup::SetAlpha)
      .Operation("SetInteractable", &CanvasGroup::SetInteractable);
}

bool CanvasGroup::AllowsUse(const Object& object) {
  const auto* group = object.Get<CanvasGroup>();
  // A disabled group is ignored. An inner group cannot lift what an outer one forbids, since the
  // climb goes on to the top.
  if (group && group->IsEnabled() && !group->interactable) return false;
  return !object.Parent() || AllowsUse(*object.Parent());
}

}  // namespace Qel
