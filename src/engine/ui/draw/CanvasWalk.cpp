/*
 * Walks a canvas's objects depth first, a parent before its children, and hands each visitor a
 * placement that gathers matrix, clip, opacity and pointer blocking on the way down. Painting is
 * one such visitor: it sets the painter's placement for an object, then passes on its enabled
 * graphics and models in component order.
 */
#include "engine/ui/draw/CanvasWalk.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ModelPicture.h"
#include "engine/ui/widgets/Selectable.h"

namespace Qel {
namespace {

using Visitor = std::function<void(Object&, const CanvasPlacement&)>;

void ApplyGroup(const Object& object, CanvasPlacement& placement) {
  const auto* group = object.Get<CanvasGroup>();
  if (!group || !group->IsEnabled()) return;
  placement.alpha *= Clamp01(group->alpha);
  placement.blocksPointer &= group->blocksPointer;
}

void ApplyClip(const Object& object, CanvasPlacement& placement) {
  const auto* clipper = object.Get<ClipRect>();
  if (!clipper || !clipper->IsEnabled()) return;
  const Rect& rect = clipper->GetRect().LocalRect();
  // A turned rectangle clips by its upright bounds on the canvas.
  const Bounds box =
      Bounds::FromSize({rect.Center(), 0}, {rect.size, 0}).Transformed(placement.toCanvas);
  const Rect outer = placement.clip.value_or(Rect{box.Min(), box.Size()});
  const Vec2 low = glm::max(Vec2(box.Min()), outer.min);
  const Vec2 high = glm::min(Vec2(box.Max()), outer.Max());
  // Clips that do not meet leave an empty rectangle, not none, which would lift the clip: a low of
  // 50 and a high of 30 give a size of 0 at 50.
  placement.clip = Rect{low, glm::max(high - low, 0.0f)};
}

void Walk(Object& object, CanvasPlacement placement, const Visitor& visit) {
  ApplyGroup(object, placement);
  if (const auto* control = object.Get<Selectable>()) placement.alpha *= control->Opacity();
  if (auto* picture = object.Get<ModelPicture>(); picture && picture->IsEnabled()) {
    placement.picture = picture;
    placement.pictureOrigin = Vec3(placement.toCanvas[3]);
  }
  visit(object, placement);
  // Comes after the visit, so that an object's own clip binds its children but not itself.
  ApplyClip(object, placement);

  for (int i = 0; i < object.ChildCount(); ++i) {
    Object& child = object.Child(i);
    if (!child.IsActive()) continue;
    // A fresh copy for each child keeps what one applies from reaching its siblings.
    CanvasPlacement inner = placement;
    if (auto* canvas = child.Get<Canvas>()) {
      // Skips everything below that canvas too.
      if (!canvas->IsEnabled() || canvas->IsDrawnApart()) continue;
      inner.blocksPointer &= canvas->blocksPointer;
    }
    inner.toCanvas *= PoseMatrix(child.LocalPosition(), child.LocalRotation(), child.LocalScale());
    Walk(child, inner, visit);
  }
}

}  // namespace

void WalkCanvas(Canvas& canvas, const Visitor& visit) {
  CanvasPlacement placement{.blocksPointer = canvas.blocksPointer};
  // From above the canvas only groups count; matrix and clip start afresh.
  for (const Object* above = canvas.GetObject().Parent(); above; above = above->Parent()) {
    ApplyGroup(*above, placement);
  }
  Walk(canvas.GetObject(), placement, visit);
}

void PaintCanvas(Canvas& canvas, CanvasPainter& painter) {
  const bool drawsModels = canvas.DrawsRenderers();
  WalkCanvas(canvas, [&](Object& object, const CanvasPlacement& placement) {
    if (placement.alpha <= 0) return;
    // Must precede the components, since the painter applies this placement to whatever is added
    // next.
    painter.SetPlacement(placement, &object);
    for (Component* component : object.Components()) {
      if (!component->IsEnabled()) continue;
      if (auto* graphic = dynamic_cast<Graphic*>(component)) {
        Guarded(*component, [&] { graphic->Paint(painter); });
      } else if (auto* renderer = dynamic_cast<Renderer*>(component); renderer && drawsModels) {
        painter.AddModel(*renderer);
      }
    }
  });
}

}  // namespace Qel
