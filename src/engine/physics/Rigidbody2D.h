// A body that moves in the world's xy plane, carrying the flat shapes at and below its object. Its
// object keeps its height off the plane (z); only x and y are the body's.
#pragma once

#include "engine/base/Math.h"
#include "engine/world/Component.h"

namespace Qel {

class Rigidbody2D : public Component {
 public:
  static constexpr Vec2 GRAVITY{0, -9.81f};  // units a second, each second

  static void Describe(Type<Rigidbody2D>& type);
  ~Rigidbody2D() override;

  float gravityScale = 1;  // 0 for a body that only goes where it is sent

  Vec2 Position() const;
  /// Jumps there, keeping its velocity.
  void SetPosition(Vec2 position);
  /// Units a second; it lasts until it is set again.
  Vec2 Velocity() const { return _velocity; }
  void SetVelocity(Vec2 velocity) { _velocity = velocity; }

  /// One step of `seconds`: gravity, then the move.
  void Integrate(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 _velocity{0, 0};
};

}  // namespace Qel
