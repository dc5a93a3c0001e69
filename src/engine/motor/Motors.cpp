/*
 * Poses are shown exactly before a step and blended after it, while the step itself runs movers
 * first, so that riders find their platforms already moved.
 */
#include "engine/motor/Motors.h"

#include "engine/motor/MotorStep.h"
#include "engine/motor/PlatformMover.h"
#include "engine/world/TypeRegistry.h"

namespace Qel {

void RegisterMotorTypes(TypeRegistry& types) {
  types.Add<CharacterMotor>();
  types.Add<PlatformMover>();
}

void Motors::BeginStep() {
  Show(1);
  // A motor listed after this waits for the next step.
  _due = _motors;
}

void Motors::Step() {
  // Walks a copy, since enabling or disabling a mover changes the list.
  for (PlatformMover* mover : std::vector(_movers)) {
    if (mover && mover->IsActiveAndEnabled()) Guarded(*mover, [&] { mover->Step(); });
  }
  for (CharacterMotor* motor : _due) {
    if (motor && motor->_isSimulated) Guarded(*motor, [&] { MotorStep(*motor).Run(); });
  }
}

void Motors::Interpolate() { Show(Time::StepFraction()); }

void Motors::Show(float fraction) {
  for (CharacterMotor* motor : _motors) {
    motor->AdoptOutsideMove();
    motor->_pose.Show(motor->GetObject(), fraction);
  }
}

}  // namespace Qel
