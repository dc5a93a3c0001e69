#include "drive/QueenClimber.h"

#include <cmath>
#include <stdexcept>

#include "drive/Driver.h"
#include "drive/Pilot.h"
#include "engine/base/Strings.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "game/creatures/bosses/BeeQueenFight.h"
#include "game/creatures/bosses/HiveFightCamera.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float ON_A_CELL = 2.2f;  // from its middle, over the ground
constexpr float REACH = 12.5f;     // of a double jump, from middle to middle
constexpr float START_PATIENCE = 20;
constexpr float SAFE_AFTER_A_SMASH = 1.2f;        // seconds before she rises for the next dive
constexpr float HOP_FROM = 0.05f, HOP_TO = 0.3f;  // radians of her sweep, about 0.3 s

bool IsMarked(const Object& cell) { return cell.Find("Mark") != nullptr; }

}  // namespace

// The beam turns with her, at the bear's footing; a hop just before it comes by clears it.
void QueenClimber::HopTheLaser(const BeeQueenFight& queen) {
  const Vec3 bear = Horizontal(Driver::Bear().GetPosition() - queen.GetObject().Position());
  const Vec3 beam = Horizontal(queen.GetObject().Forward());
  if (Length(bear) < 0.1f || Length(beam) < 0.1f) return;
  // Her yaw falls as she sweeps: the beam comes to bearings below its own.
  const float ahead =
      std::remainder(std::atan2(beam.x, beam.z) - std::atan2(bear.x, bear.z), 2 * PI);
  if (ahead > HOP_FROM && ahead < HOP_TO) _driver.Press("Jump");
}

int QueenClimber::NumberOf(const Object& cell) {
  return ParseInt(cell.Name().substr(cell.Name().rfind(' ') + 1)).value_or(-1);
}

int QueenClimber::Footing(const Object& cells) const {
  const PlayerBearController& bear = Driver::Bear();
  for (int i = 0; i < cells.ChildCount(); ++i) {
    const Vec3 off = bear.GetPosition() - cells.Child(i).Position();
    if (Length(Horizontal(off)) < ON_A_CELL && off.y > -0.5f && off.y < 1) {
      return NumberOf(cells.Child(i));
    }
  }
  return -1;
}

const Object* QueenClimber::NextCell(const Object& cells, int from) const {
  const Vec3 at = Driver::Bear().GetPosition();
  const Object* best = nullptr;
  for (int i = 0; i < cells.ChildCount(); ++i) {
    const Object& cell = cells.Child(i);
    const int number = NumberOf(cell);
    if (number <= from || IsMarked(cell) || Length(Horizontal(cell.Position() - at)) > REACH)
      continue;
    if (!best || number < NumberOf(*best)) best = &cell;
  }
  return best;
}

void QueenClimber::Climb(float timeout) {
  BeeQueenFight* queen = FindFirst<BeeQueenFight>(Inactive::Include);
  HiveFightCamera* camera = FindFirst<HiveFightCamera>(Inactive::Include);
  if (!queen || !camera || !queen->GetPlatformsHolder())
    throw std::runtime_error("no queen's climb here: " + _driver.Status());
  const Object& cells = *queen->GetPlatformsHolder();
  // Onto the first cell, which starts the climb.
  const Vec3 first = cells.Child(0).Position();
  _driver.WaitUntil(
      "the climb to start",
      [&] {
        _driver.SteerToward(first.x, first.z);
        return camera->GetObject().IsActive();
      },
      START_PATIENCE);
  _driver.Stick({0, 0});
  bool wasMarked = false;
  float lastSmash = -SAFE_AFTER_A_SMASH;
  _driver.WaitUntil(
      "the top of the climb",
      [&] {
        if (!camera->GetObject().IsActive()) return true;
        const PlayerBearController& bear = Driver::Bear();
        bool isMarked = false;
        for (int i = 0; i < cells.ChildCount(); ++i) isMarked |= IsMarked(cells.Child(i));
        if (wasMarked && !isMarked) lastSmash = Time::Now();
        wasMarked = isMarked;
        if (bear.IsPlayerDead() || !bear.IsGrounded()) return false;
        if (queen->IsLaserOut()) {
          HopTheLaser(*queen);
          return false;
        }
        // She marks the cell where the bear will be a second later: standing still, that is its
        // own, which it then leaves while she dives.
        if (!isMarked && Time::Now() - lastSmash > SAFE_AFTER_A_SMASH) return false;
        const Object* next = NextCell(cells, Footing(cells));
        if (!next) return false;
        const Ref<Object> target = const_cast<Object*>(next);
        try {
          Pilot(_driver).JumpTo([&] { return target ? target->Position() : bear.GetPosition(); });
        } catch (const std::runtime_error&) {
          // Smashed under the bear, or missed: the climb puts it back on a cell ahead.
        }
        return false;
      },
      timeout);
  _driver.Stick({0, 0});
  Pilot(_driver).HearOut();
}

}  // namespace Qel
