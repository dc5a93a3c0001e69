// Takes the movers and the motors through each physics step.
#pragma once

#include <vector>

#include "engine/base/Service.h"

namespace Qel {

class CharacterMotor;
class PlatformMover;
class TypeRegistry;

void RegisterMotorTypes(TypeRegistry& types);

class Motors : public Service<Motors> {
 public:
  /// Before the step hooks: decides who takes part, and puts their objects at their true poses.
  void BeginStep();
  /// The movers, then the motors.
  void Step();
  /// After a frame's steps: shows the motors between the last two.
  void Interpolate();

 private:
  friend class CharacterMotor;
  friend class PlatformMover;

  void Show(float fraction);

  std::vector<Ref<PlatformMover>> _movers;
  std::vector<Ref<CharacterMotor>> _motors;
  std::vector<Ref<CharacterMotor>> _due;
};

}  // namespace Qel
