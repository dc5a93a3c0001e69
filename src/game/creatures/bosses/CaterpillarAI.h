// The hive's giant caterpillar: a head and a body of segments that follow its trail like a snake,
// crawling round a loop of points. Its segments sting; a bear that stomps or lands on one hits it,
// and the third hit bursts it segment by segment and raises a pillar.
//
// Nothing of it is shared: every client fights its own copy against its own bear.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "game/camera/cinematic/Cinematic.h"
#include "game/core/SingletonBehavior.h"
#include "game/world/triggers/PlayerDetectors.h"
#include "game/world/triggers/StompDetector.h"

namespace Qel {

class Animator;
class CaterpillarPart;
struct Material;

class CaterpillarAI : public SingletonBehavior<CaterpillarAI> {
 public:
  static constexpr float DAMAGE_COOLDOWN = 1;  // seconds

  static void Describe(Type<CaterpillarAI>& type);

  /// Raises the pillar and takes the caterpillar away, at the end of its death or when a reload
  /// finds it beaten.
  void DestroyCaterpillar();
  void Damage(Vec3 position);
  void SetMoveSpeed(float speed);
  void SetMaterialsColor(Color color);
  void EnableDamageTriggers(bool enable);

  /// 1 is the newest place of the head, k the k-th newest.
  Vec3 GetHistoryPos(int offset) const;
  void PushToHistory(Vec3 position);

  int GetHealth() const { return health; }
  bool CanBeDamaged() const { return canBeDamaged; }
  float GetMoveSpeed() const { return moveSpeed; }
  float GetJumpHeight() const { return jumpHeight; }
  int GetNextPoint() const { return nextPoint; }
  const std::vector<Vec3>& GetPathPoints() const { return pathPoints; }

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStep() override;
  void OnLateFrame() override;

 private:
  // The hop wave runs down the body once in this time.
  static constexpr float HOP_PERIOD = 3;
  static constexpr float SEGMENT_SPACING = 2;
  static constexpr int HISTORY_STEP = 3;  // ring places between two segments

  void BuildBody();
  void ChooseNextPoint();
  void SteerHead();
  void PlaceSegment(int index, Object*& previous);
  Routine Recover();
  Routine Die();

  std::vector<Vec3> _positionHistory;
  int _historyIndex = 0;
  int _historySize = 0;
  Ref<Object> _head;
  int caterpillarSize = 10;
  float moveSpeed = 10;
  float damagedMoveSpeed = 20;
  float jumpHeight = 3;
  float _jumpTime = 0;
  std::vector<Ref<CaterpillarPart>> _parts;
  std::vector<Vec3> pathPoints;
  int nextPoint = 0;
  bool canBeDamaged = true;
  int health = 3;
  CinematicQueue deathCinematic;
  Ref<Object> smokeParticles;
  Ref<Animator> deathActivatedPillar;
  Color firstDamageColor{1, 0.75f, 0.75f, 1};
  Color secondDamageColor{1, 0.45f, 0.45f, 1};
  std::shared_ptr<Material> bodyMaterial;
  std::shared_ptr<Material> hairMaterial;
  bool _isDying = false;
  std::vector<Vec3> _placed;  // where each segment was put this frame
};

/// One segment of the caterpillar's body. A stomp on it or a landing on it is a hit.
class CaterpillarPart : public StompDetector, public IPlayerCollisionDetector {
 public:
  static void Describe(Type<CaterpillarPart>& type);

  void OnPlayerStomp(PlayerBearController& stompingPlayer) override;
  void OnPlayerCollision() override;
  void SetOddAnimation();
  void SetGroundedAnimation(bool grounded);
  void SetAnimationSpeed(float speed);

  void OnStart() override;

 private:
  void Hit();
  Routine Squash();

  Ref<CaterpillarAI> _caterpillarAI;
  Ref<Animator> feetAnimator;
  RoutineHandle _squash;
};

}  // namespace Qel
