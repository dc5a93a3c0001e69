/*
 * Turns anchors, margin, size and pivot into a rectangle in the object's own space, and moves the
 * object so that its pivot keeps its offset from the anchors. Place does the work: it asks for the
 * parent's rectangle, stores the result and, if that has changed, places the rectangles below
 * before it tells the UIElements. The setters of size, anchors and pivot end in Place, while the
 * anchored position only moves the object. LocalRect places on first use, so a child can ask for
 * its parent's rectangle before that was ever placed.
 */
#include "engine/ui/UIRect.h"

#include "engine/animation/Keyable.h"
#include "engine/ui/UIElement.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

struct NamedAnchors {
  std::string_view name;
  Anchors anchors;
};

constexpr NamedAnchors Point(std::string_view name, Vec2 point) { return {name, {point, point}}; }

constexpr NamedAnchors NAMED_ANCHORS[] = {
    Point("top-left", {0, 1}),
    Point("top", {0.5f, 1}),
    Point("top-right", {1, 1}),
    Point("left", {0, 0.5f}),
    Point("center", {0.5f, 0.5f}),
    Point("right", {1, 0.5f}),
    Point("bottom-left", {0, 0}),
    Point("bottom", {0.5f, 0}),
    Point("bottom-right", {1, 0}),
    {"stretch", {{0, 0}, {1, 1}}},
    {"stretch-x", {{0, 0.5f}, {1, 0.5f}}},
    {"stretch-y", {{0.5f, 0}, {0.5f, 1}}},
    {"stretch-top", {{0, 1}, {1, 1}}},
    {"stretch-bottom", {{0, 0}, {1, 0}}},
    {"stretch-left", {{0, 0}, {0, 1}}},
    {"stretch-right", {{1, 0}, {1, 1}}},
};

}  // namespace

void Read(const Node& node, Anchors& anchors) {
  if (!node.IsList()) {
    const auto named = std::ranges::find(NAMED_ANCHORS, node.Text(), &NamedAnchors::name);
    if (named == std::end(NAMED_ANCHORS)) {
      node.FailExpecting("a place such as center, top-left, stretch or stretch-top");
    }
    anchors = named->anchors;
  } else if (node.Items().size() == 2) {
    anchors.min = anchors.max = node.As<Vec2>();
  } else {
    // The order is left, bottom, right, top, unlike that of the insets, which have the top second.
    const Vec4 sides = node.As<Vec4>();
    anchors = {{sides.x, sides.y}, {sides.z, sides.w}};
  }
}

void Read(const Node& node, RectPoint& point) {
  const auto anchors = node.As<Anchors>();
  // Anchors without a span make a point, so top-left passes and stretch is refused.
  if (anchors.min != anchors.max) node.FailExpecting("a point such as center or top-left");
  point.fraction = anchors.min;
}

void Read(const Node& node, Insets& insets) {
  if (node.IsList() && node.Items().size() == 4) {
    const Vec4 sides = node.As<Vec4>();
    insets = {sides.x, sides.y, sides.z, sides.w};
  } else {
    const Vec2 axes = node.As<Vec2>();
    insets = {axes.x, axes.y, axes.x, axes.y};
  }
}

void UIRect::Describe(Type<UIRect>& type) {
  type.Field("anchor", &UIRect::anchor)
      .Field("at", &UIRect::at)
      .Field("size", &UIRect::size)
      .Field("margin", &UIRect::margin)
      .Field("pivot", &UIRect::pivot)
      .With(Keyable("position", &UIRect::AnchoredPosition, &UIRect::SetAnchoredPosition))
      .With(Keyable("size", &UIRect::SizeDelta, &UIRect::SetSizeDelta))
      .Order(-900);
}

UIRect& UIRect::Of(Object& object) {
  if (UIRect* existing = object.Get<UIRect>()) return *existing;
  UIRect& added = object.Add<UIRect>();
  added.SetAnchors({0, 0}, {1, 1});
  return added;
}

Vec2 UIRect::AnchoredPosition() const { return Vec2(GetObject().LocalPosition()) + at; }

void UIRect::SetAnchoredPosition(Vec2 position) {
  GetObject().SetLocalPosition({position - at, GetObject().LocalPosition().z});
}

void UIRect::SetSizeDelta(Vec2 delta) {
  size = delta;
  Place();
}

void UIRect::SetSize(Vec2 wanted) {
  constexpr float ROUNDING_ERROR = 0.001f;
  const Vec2 change = wanted - Size();
  // The span of the anchors stays as it is, so the difference goes straight onto the delta: with a
  // span of 400 and a delta of -20 the size is 380, and a wanted 300 makes the delta -100.
  if (Length(change) > ROUNDING_ERROR) SetSizeDelta(size + change);
}

void UIRect::SetAnchors(Vec2 min, Vec2 max) {
  // A pivot that was left to its default would follow the new anchors, so the present one is fixed
  // before they change.
  pivot = RectPoint{Pivot()};
  anchor = {min, max};
  Place();
}

Vec2 UIRect::Pivot() const { return pivot ? pivot->fraction : (anchor.min + anchor.max) / 2.0f; }

void UIRect::SetPivot(Vec2 fraction) {
  pivot = RectPoint{fraction};
  Place();
}

const Rect& UIRect::LocalRect() {
  if (!_rect) Place();
  return *_rect;
}

std::array<Vec3, 4> UIRect::WorldCorners() {
  const Vec2 low = LocalRect().min, high = LocalRect().Max();
  const auto corner = [&](float x, float y) { return GetObject().TransformPoint({x, y, 0}); };
  return {corner(low.x, low.y), corner(low.x, high.y), corner(high.x, high.y),
          corner(high.x, low.y)};
}

Vec3 UIRect::WorldCenter() { return GetObject().TransformPoint({LocalRect().Center(), 0}); }

UIRect* UIRect::ParentRect() const {
  const Object* parent = GetObject().Parent();
  return parent ? parent->GetInParents<UIRect>() : nullptr;
}

void UIRect::Place() {
  UIRect* parent = ParentRect();
  const Rect area = margin.Shrink(parent ? parent->LocalRect() : Rect{});
  const Vec2 span = area.size * (anchor.max - anchor.min);
  const Vec2 origin = area.min + area.size * anchor.min + span * Pivot();
  if (origin != -at) {
    // Read with the old `at`, before that is replaced, or the offset would be lost. In a parent
    // from (-640, -360) to (640, 360), top-left anchors give the origin (-640, 360); an `at` of
    // (20, -30) from content, on an object at zero, then puts the object at (-620, 330).
    const Vec2 anchored = AnchoredPosition();
    at = -origin;
    SetAnchoredPosition(anchored);
  }

  const Rect placed{-Pivot() * (span + size), span + size};
  // Stored before the children ask for it. If it is unchanged they need no placing, even when the
  // object has moved, as they are anchored in its own space.
  if (std::exchange(_rect, placed) == placed) return;
  PlaceChildren(GetObject());
  AnnounceResize();
}

void UIRect::PlaceChildren(const Object& parent) {
  for (const Object* child : parent.Children()) {
    if (UIRect* rect = child->Get<UIRect>()) {
      rect->Place();
    } else {
      // ParentRect skips objects without a rectangle, so the search goes on through them.
      PlaceChildren(*child);
    }
  }
}

void UIRect::AnnounceResize() {
  // The children have announced theirs by now, and a Place further up may still be running.
  for (UIElement* element : GetObject().GetAll<UIElement>()) element->OnResized();
  if (const Object* parent = GetObject().Parent()) {
    for (UIElement* element : parent->GetAll<UIElement>()) element->OnChildResized();
  }
}

}  // namespace Qel
