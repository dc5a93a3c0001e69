// A rectangle of the interface, anchored in its parent's. Units are those of a 1280 x 720 screen,
// and y is up. The pivot stands at the object's position, so moving the object moves the rectangle.
#pragma once

#include <array>
#include <optional>

#include "engine/base/Bounds.h"
#include "engine/world/Component.h"

namespace Qel {

class Node;

/// A point of a rectangle, from (0, 0) at the bottom left to (1, 1). In content [x, y] or a name:
/// center, left, top, top-left and so on.
struct RectPoint {
  Vec2 fraction{0.5f, 0.5f};
};

/// The part of its parent that a rectangle holds on to. In content a point, [left, bottom, right,
/// top], or stretch, stretch-x, stretch-y, stretch-top, stretch-bottom, stretch-left,
/// stretch-right.
struct Anchors {
  Vec2 min{0.5f, 0.5f};
  Vec2 max{0.5f, 0.5f};
};

/// In content one number, [sides, top and bottom] or [left, top, right, bottom].
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;

  Vec2 Total() const { return {left + right, top + bottom}; }
  Rect Shrink(const Rect& rect) const {
    return {rect.min + Vec2(left, bottom), rect.size - Total()};
  }
  bool operator==(const Insets&) const = default;
};

void Read(const Node& node, RectPoint& point);
void Read(const Node& node, Anchors& anchors);
void Read(const Node& node, Insets& insets);

class UIRect : public Component {
 public:
  static void Describe(Type<UIRect>& type);
  /// An object that has none gets one that fills its parent.
  static UIRect& Of(Object& object);

  /// The pivot's offset from the anchors.
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  /// How much larger it is than the span of its anchors: its size, unless it is stretched.
  Vec2 SizeDelta() const { return size; }
  void SetSizeDelta(Vec2 delta);
  Vec2 AnchorMin() const { return anchor.min; }
  Vec2 AnchorMax() const { return anchor.max; }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const;
  /// Keeps the anchored position, so the rectangle shifts.
  void SetPivot(Vec2 fraction);

  /// In the object's own space, where the pivot is the origin.
  const Rect& LocalRect();
  Vec2 Size() { return LocalRect().size; }
  /// Whatever the anchors are.
  void SetSize(Vec2 wanted);
  /// Bottom left, top left, top right, bottom right. On an overlay the world is measured in pixels.
  std::array<Vec3, 4> WorldCorners();
  Vec3 WorldCenter();
  /// The rectangle of the nearest object above that has one.
  UIRect* ParentRect() const;

  void OnEnable() override { Place(); }
  void OnParentChanged() override { Place(); }

 private:
  void Place();
  void AnnounceResize();
  static void PlaceChildren(const Object& parent);

  Anchors anchor;
  Vec2 at{0, 0};  // the anchored position less the object's local one, which is free to change
  Vec2 size{0, 0};
  Insets margin;                   // taken off the parent before anchoring
  std::optional<RectPoint> pivot;  // by default, where the anchors are

  std::optional<Rect> _rect;
};

}  // namespace Qel
