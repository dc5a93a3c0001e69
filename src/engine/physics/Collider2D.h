// Flat shapes in the world's xy plane, for games drawn on a screen inside the world. They stand
// upright: a shape follows its object's position and scale, and a turn about y mirrors its offset,
// but no turn tilts it. For now every flat shape is a trigger: it stops nothing and reports what
// enters it (see ITrigger2DListener).
#pragma once

#include "engine/base/Math.h"
#include "engine/world/Component.h"

namespace Qel {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  static void Describe(Type<Collider2D>& type);
  ~Collider2D() override;

  /// From the object's origin, in its own axes and scale.
  Vec2 Offset() const { return offset; }
  void SetOffset(Vec2 value) { offset = value; }
  /// Where its middle lies in the plane.
  Vec2 WorldCenter() const;
  /// The nearest flat body at or above its object; null for scenery.
  Rigidbody2D* AttachedBody() const;
  /// Whether the two share some of the plane; shapes that only touch do not.
  bool Overlaps(const Collider2D& other) const;

  void OnEnable() override;
  void OnDisable() override;

  /// Told apart for the order of contacts, which is the same in every run.
  int Serial() const { return _serial; }

 protected:
  /// Half its width and height in the world, for a box.
  virtual Vec2 HalfSize() const { return VEC2_ZERO; }
  /// Its radius in the world, for a circle; 0 for a box.
  virtual float WorldRadius() const { return 0; }
  Vec2 WorldScale() const;

 private:
  static constexpr Vec2 VEC2_ZERO{0, 0};

  Vec2 offset{0, 0};
  int _serial = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  static void Describe(Type<BoxCollider2D>& type);
  Vec2 Size() const { return size; }
  void SetSize(Vec2 value) { size = value; }

 protected:
  Vec2 HalfSize() const override;

 private:
  Vec2 size{1, 1};
};

/// Under an uneven scale it follows the larger axis.
class CircleCollider2D : public Collider2D {
 public:
  static void Describe(Type<CircleCollider2D>& type);
  float Radius() const { return radius; }
  void SetRadius(float value) { radius = value; }

 protected:
  float WorldRadius() const override;

 private:
  float radius = 0.5f;
};

/// A flat body's shape and another flat shape have begun, gone on or ended overlapping. The news
/// comes at the end of a physics step, after the bodies have moved, to the objects of both shapes
/// and of their bodies, and reaches disabled components too. A shape that is switched off or
/// destroyed sends no exit; switched on again, it enters afresh.
class ITrigger2DListener {
 public:
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  /// Every step, from the one after entering.
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

 protected:
  ~ITrigger2DListener() = default;
};

}  // namespace Qel
