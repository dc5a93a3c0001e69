// Plays a level's boss with the bear's controls alone. Against the turtle it circles the arena,
// steps off the line of a charge, keeps clear of where rocks will land, and jumps onto the
// turtle's back to stomp it while it lies stunned, unless it is about to wake. Against the yeti it
// strafes about the middle of the basin, jumps the waves of snow, and runs in to punch the yeti
// while it reels behind its sunken wall. The guardian it leaves to GuardianFighter, and the rat to
// RatFighter.
#pragma once

#include <cstdint>

#include "drive/GuardianFighter.h"
#include "drive/RatFighter.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace Qel {

class BossBase;
class Driver;
class GuardianBoss;
class RatBoss;
class TurtleBoss;
class YetiBoss;

class BossFighter {
 public:
  explicit BossFighter(Driver& driver)
      : _driver(driver), _guardianFighter(driver), _ratFighter(driver) {}
  /// Steers and presses for one frame.
  void Step();
  /// Until the boss has no more than that health left, or is gone.
  void FightDownTo(int health, float timeout = 200);
  /// Once the boss has gone, and had its say.
  void TakeTheKey();
  /// Without, it only keeps out of the boss's way.
  void SetStomping(bool stomps) { _stomps = stomps; }

 private:
  enum class Move { Circle, Climb, Stomp };

  /// A boss of that kind that is active, looked for only when the last one found has gone or is
  /// inactive, and then at most every few frames: a search of the whole scene every frame costs
  /// more than the fight itself.
  template <class Kind>
  Kind* Kept(Ref<Kind>& kept, int64_t& lookedFor);
  /// The active boss, or none.
  TurtleBoss* Turtle();
  YetiBoss* Yeti();
  GuardianBoss* Guardian();
  RatBoss* Rat();
  /// Whichever of them is active.
  BossBase* Boss();

  void Circle(const TurtleBoss& turtle);
  void Climb(const TurtleBoss& turtle);
  bool HasTimeToStomp(const TurtleBoss& turtle) const;
  /// A way round a rock about to land; zero when none is near.
  static Vec3 AwayFromRocks(const TurtleBoss& turtle, Vec3 place);
  /// Strafes about the middle of the basin and jumps its waves; punches the yeti while it reels.
  void FightTheYeti(const YetiBoss& yeti);
  void JumpTheWaves(const YetiBoss& yeti);

  Driver& _driver;
  Ref<TurtleBoss> _turtle;
  Ref<YetiBoss> _yeti;
  Ref<GuardianBoss> _guardian;
  Ref<RatBoss> _rat;
  // The frames at which each was last looked for.
  int64_t _turtleLookedFor = 0, _yetiLookedFor = 0, _guardianLookedFor = 0, _ratLookedFor = 0;
  GuardianFighter _guardianFighter;
  RatFighter _ratFighter;
  Move _move = Move::Circle;
  bool _stomps = true;
  bool _hasDoubleJumped = false;
  float _stunStart = -1;  // when it last became stompable
  Vec3 _lastTurtlePosition{0, 0, 0};
  Vec3 _turtleVelocity{0, 0, 0};
  Vec3 _lastSnowball{0, 0, 0};
};

}  // namespace Qel
