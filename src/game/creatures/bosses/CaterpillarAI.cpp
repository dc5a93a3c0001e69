/*
 * Moves a segmented boss whose body follows the trail of its head. OnStep steers the head between
 * path points and records its places in a ring; OnLateFrame then draws each segment toward an
 * older place in that ring, working from front to back. A stomp or collision on a CaterpillarPart
 * reaches Damage, which starts either Recover or Die. Child order carries meaning throughout:
 * child 0 is the head and the rest are segments, so BuildBody has to run before anything moves.
 */
#include "game/creatures/bosses/CaterpillarAI.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/world/Type.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/helpers/FastMath.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float POINT_REACHED_SQR = 1;
constexpr float HISTORY_SPACING_SQR = 0.6f;  // a new place of the head about every 0.77 units
constexpr float TURN_PER_SPEED = 15;         // degrees a step for each unit of speed
constexpr float SPEED_PER_HIT = 5;
constexpr float JUMP_HEIGHT_PER_HIT = 2;
constexpr float LEG_SPEED_PER_SPEED = 0.1f;
constexpr float EJECT_FORCE = 10;
constexpr float EJECT_DURATION = 0.5f;
constexpr float WIGGLE_HEIGHT = 0.15f;
constexpr float HOP_DELAY_PER_SEGMENT = 0.1f;
constexpr float HOP_RATE = 4;          // a hop lasts pi / 4 seconds
constexpr float ARCH_RANGE_SQR = 200;  // a bear this near makes the body rise over it
constexpr float ARCH_FULL_RADIUS = 4;
constexpr float FOLLOW_RATE = 15;
constexpr float TURN_RATE = 10;
constexpr float GROUNDED_BELOW = 0.25f;
constexpr float BURST_INTERVAL = 0.1f;
constexpr float CINEMATIC_DELAY = 0.5f;

float HorizontalDistance(Vec3 a, Vec3 b) { return Length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

void CaterpillarAI::Describe(Type<CaterpillarAI>& type) {
  type.Field("caterpillarSize", &CaterpillarAI::caterpillarSize)
      .Field("moveSpeed", &CaterpillarAI::moveSpeed)
      .Field("damagedMoveSpeed", &CaterpillarAI::damagedMoveSpeed)
      .Field("jumpHeight", &CaterpillarAI::jumpHeight)
      .Field("pathPoints", &CaterpillarAI::pathPoints)
      .Field("nextPoint", &CaterpillarAI::nextPoint)
      .Field("health", &CaterpillarAI::health)
      .Field("deathCinematic", &CaterpillarAI::deathCinematic)
      .Field("smokeParticles", &CaterpillarAI::smokeParticles)
      .Field("deathActivatedPillar", &CaterpillarAI::deathActivatedPillar)
      .Field("firstDamageColor", &CaterpillarAI::firstDamageColor)
      .Field("secondDamageColor", &CaterpillarAI::secondDamageColor)
      .Field("bodyMaterial", &CaterpillarAI::bodyMaterial)
      .Field("hairMaterial", &CaterpillarAI::hairMaterial)
      .Operation("DestroyCaterpillar", &CaterpillarAI::DestroyCaterpillar)
      .Operation("EnableDamageTriggers", &CaterpillarAI::EnableDamageTriggers);
}

// Set-up

void CaterpillarAI::OnStart() {
  BuildBody();
  // It sleeps until the scene wakes it for the fight.
  GetObject().SetActive(false);
}

// Children 1 and 2 come from the scene, and child 2 is the model for the rest: a size of 5 adds
// copies 3, 4 and 5, of which 3 and 5 get the odd animation. Segment i is kept in _parts[i - 1],
// and an entry stays null where the child or its component is absent.
void CaterpillarAI::BuildBody() {
  Object& self = GetObject();
  _head = &self.Child(0);
  _parts.assign(std::max(caterpillarSize, 0), {});
  for (int i = 0; i < std::min(caterpillarSize, 2) && i + 1 < self.ChildCount(); ++i)
    _parts[i] = self.Child(i + 1).Get<CaterpillarPart>();
  if (self.ChildCount() > 2) {
    const Object& model = self.Child(2);
    for (int i = 3; i <= caterpillarSize; ++i) {
      Object& copy = Instantiate(model, _head->Position(), NO_ROTATION, &self);
      _parts[i - 1] = copy.Get<CaterpillarPart>();
      if (i % 2 == 1 && _parts[i - 1]) _parts[i - 1]->SetOddAnimation();
    }
  }
  // No two segments look quite alike.
  for (int i = 2; i < self.ChildCount(); ++i) {
    Object& segment = self.Child(i);
    if (segment.ChildCount() == 0) continue;
    const auto quarter = [this] { return 90.0f * static_cast<float>(Chance().Range(0, 4)); };
    // Drawn one by one because the evaluation order of function arguments is unspecified. The turn
    // goes to the segment's own child, since PlaceSegment overwrites the rotation of the segment
    // itself.
    const float a = quarter(), b = quarter(), c = quarter();
    segment.Child(0).SetLocalRotation(Euler(a, b, c));
  }

  // The last segment looks back caterpillarSize * HISTORY_STEP places, so the ring holds that many
  // and two to spare. It is filled beforehand with a straight line behind the head, oldest and
  // farthest first, so that the segments have places to follow before the head has moved.
  _historySize = caterpillarSize * HISTORY_STEP + 2;
  _positionHistory.resize(_historySize);
  _historyIndex = 0;
  for (int i = 0; i < _historySize; ++i)
    _positionHistory[i] = _head->Position() + -VEC_FORWARD * static_cast<float>(_historySize - i);
}

// Each waking clears the tint and the hit cooldown and starts a new hop wave, but leaves health,
// speed and _isDying as they were.
void CaterpillarAI::OnEnable() {
  if (deathActivatedPillar) deathActivatedPillar->SetBool("active", false);
  canBeDamaged = true;
  SetMaterialsColor(COLOR_WHITE);
  _jumpTime = Time::Now();
}

void CaterpillarAI::OnDisable() { SetMaterialsColor(COLOR_WHITE); }

// The head

void CaterpillarAI::OnStep() {
  if (!_head || pathPoints.empty()) return;
  // The index can be set from the scene, so it is brought into range before it is used.
  nextPoint = std::clamp(nextPoint, 0, static_cast<int>(pathPoints.size()) - 1);
  if (SqrDistance(_head->Position(), pathPoints[nextPoint]) < POINT_REACHED_SQR) ChooseNextPoint();
  if (Time::Now() - _jumpTime > HOP_PERIOD) _jumpTime = Time::Now();
  SteerHead();
  const Vec3 newest = GetHistoryPos(1);
  // Places are recorded by distance and not by time, so the trail keeps its spacing, and the body
  // its length, when the speed changes.
  if (SqrDistance(_head->Position(), newest) >= HISTORY_SPACING_SQR)
    PushToHistory(_head->Position());
}

// Even points make the loop; an odd one is a detour taken on about half the laps.
void CaterpillarAI::ChooseNextPoint() {
  const int count = static_cast<int>(pathPoints.size());
  // With 8 points, 2 leads to 3 or 4, 3 leads to 4, and 6 leads to 7 or to 8, which wraps to 0.
  const int next =
      nextPoint % 2 == 1 ? nextPoint + 1 : Chance().Range(nextPoint + 1, nextPoint + 3);
  nextPoint = next % count;
}

// The head moves along its own forward direction and not straight at the point, so it travels in
// curves. The turn limit grows with speed: at a speed of 5 it is 75 degrees a second, and the
// tightest curve has a radius of about 3.8 units at any speed above zero.
void CaterpillarAI::SteerHead() {
  const float step = Time::STEP;
  const Vec3 toward = pathPoints[nextPoint] - _head->Position();
  if (SqrLength(toward) > FLOAT_EPSILON) {
    const Quat goal = LookRotation(toward, VEC_UP);
    _head->SetRotation(RotateTowards(_head->Rotation(), goal, moveSpeed * TURN_PER_SPEED * step));
  }
  _head->Move(_head->Forward() * moveSpeed * step);
}

// The ring of the head's past places

void CaterpillarAI::PushToHistory(Vec3 position) {
  if (_historySize <= 0) return;
  // _historyIndex is the next slot to write, which holds the oldest place once the ring is full.
  _positionHistory[_historyIndex] = position;
  _historyIndex = (_historyIndex + 1) % _historySize;
}

// Offset 1 is the newest place and larger offsets are older. With 10 slots and _historyIndex at 3,
// offset 5 reads slot 8, while offset 0 reads slot 3, the oldest. The second modulo brings back an
// index that went negative because the offset was larger than the ring.
Vec3 CaterpillarAI::GetHistoryPos(int offset) const {
  if (_historySize <= 0) return _head ? _head->Position() : VEC_ZERO;
  const int index = (_historyIndex + _historySize - std::abs(offset)) % _historySize;
  return _positionHistory[(index + _historySize) % _historySize];
}

// The body

void CaterpillarAI::OnLateFrame() {
  if (!_head) return;
  Object* previous = nullptr;
  // Resized each frame because Die removes children as it goes.
  _placed.resize(GetObject().ChildCount());
  for (int i = 1; i < GetObject().ChildCount(); ++i) PlaceSegment(i, previous);
}

void CaterpillarAI::PlaceSegment(int index, Object*& previous) {
  Object& segment = GetObject().Child(index);
  auto* body = segment.Get<Rigidbody>();
  const float now = Time::Now();
  const int offset = HISTORY_STEP * index;

  const float wiggle =
      std::abs(FastMath::Sin(now * 5 + static_cast<float>(offset) * 5)) * WIGGLE_HEIGHT;
  // The hop runs down the body as a wave: segment 3 leaves the ground 0.3 seconds after _jumpTime
  // and lands about 0.79 seconds later. Outside the half sine the hop is zero.
  const float hopPhase = HOP_RATE * (now - HOP_DELAY_PER_SEGMENT * index - _jumpTime);
  const float hop = hopPhase > 0 && hopPhase < PI ? FastMath::Sin(hopPhase) : 0;
  float arch = 0;
  if (localPlayer && SqrDistance(localPlayer->GetPosition(), segment.Position()) < ARCH_RANGE_SQR) {
    const float away = HorizontalDistance(localPlayer->GetPosition(), segment.Position());
    // With a jumpHeight of 3, a bear within 4 units horizontally gives the full 3, one at 5.5
    // gives 1.5, and from 7 on there is no arch.
    arch = std::clamp(jumpHeight + ARCH_FULL_RADIUS - away, 0.0f, jumpHeight);
  }
  // The largest of the three wins, so a hop under an arch does not add to its height.
  const float height = std::max({wiggle, hop * jumpHeight, arch});

  const Vec3 target = GetHistoryPos(offset) + VEC_UP * height;
  // Without the clamp, a frame longer than 1/15 of a second would carry the segment past its
  // target.
  Vec3 position =
      Lerp(segment.Position(), target, std::clamp(Time::Delta() * FOLLOW_RATE, 0.f, 1.f));
  Quat goal = _head->Rotation();
  if (previous) {
    // The place chosen for the segment in front this frame is used, not its current position,
    // because a kinematic body has not yet moved there. A gap wider than SEGMENT_SPACING is closed
    // horizontally only, which leaves the height from above intact.
    const Vec3 front = _placed[index - 1];
    Vec3 flat(position.x - front.x, 0, position.z - front.z);
    if (Length(flat) > SEGMENT_SPACING) {
      flat = Normalized(flat) * SEGMENT_SPACING;
      position = Vec3(front.x + flat.x, position.y, front.z + flat.z);
    }
    const Vec3 ahead(front.x - position.x, 0, front.z - position.z);
    goal = SqrLength(ahead) > FLOAT_EPSILON ? LookRotation(ahead, VEC_UP) : NO_ROTATION;
  }
  const Quat rotation = Slerp(segment.Rotation(), goal, Time::Delta() * TURN_RATE);
  // A segment with a body travels there in the next step, so that a bear on its back rides it
  // rather than being pushed about by a floor that jumps.
  if (body && body->IsKinematic()) {
    body->MovePosition(position);
    body->MoveRotation(rotation);
    _placed[index] = position;
  } else {
    segment.SetPose(position, rotation);
    _placed[index] = position;
  }
  // The wiggle peaks at 0.15, below GROUNDED_BELOW, so the feet leave the ground only for a hop or
  // an arch. The first segment has no previous one and is skipped.
  if (previous)
    if (auto* part = segment.Get<CaterpillarPart>())
      part->SetGroundedAnimation(height < GROUNDED_BELOW);
  previous = &segment;
}

// Hits

void CaterpillarAI::Damage(Vec3 position) {
  // OnEnable sets canBeDamaged again, so _isDying is tested as well to keep a second Die from
  // starting.
  if (!canBeDamaged || _isDying) return;
  canBeDamaged = false;
  EnableDamageTriggers(false);
  if (game) game->PlayAttackHitFX(position, true, 1);
  --health;
  if (health <= 0) {
    _isDying = true;
    StartRoutine(Die());
    return;
  }
  // Raised before Recover starts, because Recover saves moveSpeed and returns to it: a speed of 6
  // becomes 11, gives way to damagedMoveSpeed, then settles at 11.
  SetMoveSpeed(moveSpeed + SPEED_PER_HIT);
  jumpHeight += JUMP_HEIGHT_PER_HIT;
  SetMaterialsColor(health == 1 ? secondDamageColor : firstDamageColor);
  StartRoutine(Recover());
}

// Throws the bear off, hurries for a second, then may be hit again.
Routine CaterpillarAI::Recover() {
  // The direction is fixed at the moment of the hit, but the force waits for the next step, after
  // the bear has been marked as off the ground. localPlayer is tested again because it may have
  // gone in the meantime.
  Vec3 eject = VEC_UP * EJECT_FORCE;
  if (localPlayer) {
    const Vec3 away = localPlayer->GetPosition() - _head->Position();
    eject += Normalized(Vec3(away.x, 0, away.z)) * EJECT_FORCE;
    localPlayer->SetNotGrounded();
  }
  co_await NextStep();
  if (localPlayer) localPlayer->SetAdditionalForce(eject, EJECT_DURATION);
  const float speed = moveSpeed;
  SetMoveSpeed(damagedMoveSpeed);
  co_await Seconds(DAMAGE_COOLDOWN);
  SetMoveSpeed(speed);
  // Damage turned the tags and the flag off together, and they return together, so no other hit
  // can change the speed saved above while this waits.
  EnableDamageTriggers(true);
  canBeDamaged = true;
}

void CaterpillarAI::SetMoveSpeed(float speed) {
  moveSpeed = speed;
  // Starts at 1, so the first segment keeps its own animation speed.
  for (size_t i = 1; i < _parts.size(); ++i)
    if (_parts[i]) _parts[i]->SetAnimationSpeed(speed * LEG_SPEED_PER_SPEED);
}

void CaterpillarAI::SetMaterialsColor(Color color) {
  if (bodyMaterial) bodyMaterial->color = color;
  if (hairMaterial) hairMaterial->color = color;
}

void CaterpillarAI::EnableDamageTriggers(bool enable) {
  for (int i = 1; i < GetObject().ChildCount(); ++i)
    GetObject().Child(i).SetTag(enable ? "Damage" : "Untagged");
}

// Death

Routine CaterpillarAI::Die() {
  // Stops the turning too, since the turn limit is a multiple of the speed.
  SetMoveSpeed(0);
  // From the tail forward, so the segments still standing keep their child indices and the body
  // goes on being placed during the bursts. Five segments take half a second.
  for (int i = GetObject().ChildCount() - 1; i >= 1; --i) {
    Object& segment = GetObject().Child(i);
    if (smokeParticles) Instantiate(*smokeParticles, segment.Position() + VEC_UP, NO_ROTATION);
    DestroyImmediately(segment);
    co_await Seconds(BURST_INTERVAL);
  }
  co_await Seconds(CINEMATIC_DELAY);
  if (cinematicManager && !deathCinematic.Steps().empty())
    cinematicManager->StartCinematicQueue(deathCinematic);
  DestroyCaterpillar();
}

// The scene can call this directly as an operation, so the pillar is activated here and not in
// Die.
void CaterpillarAI::DestroyCaterpillar() {
  if (deathActivatedPillar) deathActivatedPillar->SetBool("active", true);
  Destroy(GetObject());
}

// Segments

void CaterpillarPart::Describe(Type<CaterpillarPart>& type) {
  type.Field("feetAnimator", &CaterpillarPart::feetAnimator);
}

void CaterpillarPart::OnStart() {
  Object* parent = GetObject().Parent();
  _caterpillarAI = parent ? parent->Get<CaterpillarAI>() : nullptr;
  // Removes only this component; the segment's object stays.
  if (!_caterpillarAI) Destroy(*this);
}

void CaterpillarPart::OnPlayerStomp(PlayerBearController&) { Hit(); }

void CaterpillarPart::OnPlayerCollision() { Hit(); }

// The squash plays even when Damage turns the hit down, as during the cooldown.
void CaterpillarPart::Hit() {
  if (_caterpillarAI) _caterpillarAI->Damage(GetObject().Position());
  // The last hit may have burst this very segment.
  if (!GetObject().IsActive()) return;
  // Two squashes at once would both write the scale. The new one begins at full size, so a stopped
  // one leaves no trace.
  _squash.Stop();
  _squash = StartRoutine(Squash());
}

Routine CaterpillarPart::Squash() {
  for (float t = 0; t < 1; t += Time::Delta()) {
    const float wide = 1 + FastMath::Sin(PI * t);
    // Halfway through, at t = 0.5, the segment is twice as wide and 0.2 high; at both ends it is
    // back to 1. The last frame seldom lands exactly on t = 1, so the scale is set outright after
    // the loop.
    GetObject().SetLocalScale({wide, 0.6f + 0.4f * FastMath::Cos(2 * PI * t), wide});
    co_await NextFrame();
  }
  GetObject().SetLocalScale(VEC_ONE);
}

void CaterpillarPart::SetOddAnimation() {
  if (feetAnimator) feetAnimator->SetBool("odd", true);
}

void CaterpillarPart::SetGroundedAnimation(bool grounded) {
  if (feetAnimator) feetAnimator->SetBool("grounded", grounded);
}

void CaterpillarPart::SetAnimationSpeed(float speed) {
  if (feetAnimator) feetAnimator->SetSpeed(speed);
}

}  // namespace Qel
