// Decoration that moves by itself, on each client alone.
#pragma once

#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class BezierPath;

/// Faces +x, follows the player with its head and eyes, and gapes while a bear is in its trigger.
class GiantCrocodile : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<GiantCrocodile>& type);
  void OnFrame() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void MoveMouth();
  void Watch(Vec3 playerPosition) const;
  void LookAhead() const;

  Ref<Object> mouth;  // the upper jaw, whose first two children are the eyes
  bool playerIn = false;
  float _opening = 0;  // 0..1
};

/// Flies its children round a path, each a little off it.
class FlyingBees : public Component {
 public:
  static void Describe(Type<FlyingBees>& type);
  void OnStart() override;
  void OnFrame() override;

 private:
  Ref<BezierPath> path;
  float speed = 1;
  std::vector<float> offsets;  // each bee's distance along the path
  std::vector<Vec3> randomOffsets;
};

/// Makes its line a jagged spark along +z.
class Electricty : public Component {
 public:
  void OnStart() override;
};

}  // namespace Qel
