/*
 * Runs the circle game from the moment a bear enters the trigger until ResetGame, which
 * ArcadeManager calls together with the other games' resets. While gameStarted holds, each frame
 * turns the two arms and may drop a coin. Coins are copies of the first child of a holder shared
 * with the parkour, so that child has to exist. The obstacle component works apart from this state
 * and pushes the bear whether or not a game is running.
 */
#include "game/levels/arcade/ArcadeCircle.h"

#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/core/progression/CoinsManager.h"
#include "game/levels/arcade/ArcadeManager.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float COIN_HEIGHT = 0.5f;
constexpr float SHORTEST_DIRECTION = 0.00001f;

}  // namespace

void ArcadeCircle::Describe(Type<ArcadeCircle>& type) {
  using Self = ArcadeCircle;
  type.Field("startSpeed", &Self::startSpeed)
      .Field("acceleration", &Self::acceleration)
      .Field("lowerObstacle", &Self::lowerObstacle, Required)
      .Field("upperObstacle", &Self::upperObstacle, Required)
      .Field("antiCheatCube", &Self::antiCheatCube)
      .Operation("StartGame", &Self::StartGame)
      .Operation("ResetGame", &Self::ResetGame);
}

void ArcadeCircle::OnStart() { coinsHolder = ArcadeManager::FindCoinsHolder(); }

void ArcadeCircle::OnTriggerEnter(Collider& other) {
  if (!other.GetObject().HasTag("Player")) return;
  if (cameraManager) cameraManager->SetFocusCamTarget(&GetObject());
  StartGame();
}

void ArcadeCircle::StartGame() {
  // A second entry during a game must not put the speeds and coin rate back or wipe the coins
  // already out.
  if (gameStarted) return;
  lowerSpeed = upperSpeed = startSpeed;
  if (antiCheatCube) antiCheatCube->SetActive(true);
  gameStarted = true;
  coinRate = START_COIN_RATE;
  if (ArcadeManager::instance) ArcadeManager::instance->RemoveAllCoins();
}

void ArcadeCircle::OnFrame() {
  if (!gameStarted) return;
  TurnArms(Time::Delta());
  // The holder's count includes the coin that serves as the model, so the limit of 200 leaves room
  // for 199 copies.
  if (Time::Now() > nextCoin && coinsHolder && coinsHolder->ChildCount() < MAX_COINS) SpawnCoin();
}

void ArcadeCircle::TurnArms(float deltaTime) {
  // The arms turn at the current speed before it grows. With the default fields, after 60 seconds
  // the lower arm has gone from 20 to 80 degrees a second and the upper one from 20 to 50.
  lowerObstacle->Rotate(AngleAxis(lowerSpeed * deltaTime, VEC_UP));
  upperObstacle->Rotate(AngleAxis(upperSpeed * deltaTime, VEC_UP));
  lowerSpeed += acceleration * deltaTime;
  upperSpeed += 0.5f * acceleration * deltaTime;
}

void ArcadeCircle::SpawnCoin() {
  // The wait shrinks before it is used: the first coin of a game sets 3.9 seconds, the next 3.8,
  // until it settles near 1.5 after some 25 coins.
  if (coinRate > FASTEST_COIN_RATE) coinRate -= COIN_RATE_STEP;
  nextCoin = Time::Now() + coinRate;
  const Vec2 point = Random().InsideUnitCircle();
  // Only the direction of the random point matters. A point almost at the centre has none, and the
  // zero vector avoids dividing by nearly nothing.
  const Vec2 direction = Length(point) > SHORTEST_DIRECTION ? point / Length(point) : Vec2(0);
  // The + 1 allows for a top that the draw leaves out, giving whole radii from 4 to 8.
  const float radius = static_cast<float>(Random().Range(COIN_MIN_RADIUS, COIN_MAX_RADIUS + 1));
  if (coinsHolder->ChildCount() == 0) return;
  const Vec3 place =
      GetObject().Position() + Vec3(direction.x * radius, COIN_HEIGHT, direction.y * radius);
  Instantiate(coinsHolder->Child(0), place, NO_ROTATION, coinsHolder);
  if (CoinsManager::instance) CoinsManager::instance->UpdateCoinsAnimation();
}

void ArcadeCircle::ResetGame() {
  // Speeds and coin rate are left as they are, since StartGame sets them afresh. Coins are left
  // too.
  gameStarted = false;
  if (antiCheatCube) antiCheatCube->SetActive(false);
  for (Object* arm : {lowerObstacle.Get(), upperObstacle.Get()})
    if (arm) arm->SetLocalRotation(Euler(0, ARM_REST_YAW, 0));
  if (cameraManager) cameraManager->SetFocusCamTarget(nullptr);
}

void ArcadeCircleObstacle::Describe(Type<ArcadeCircleObstacle>& type) {
  type.Field("verticalPushFactor", &ArcadeCircleObstacle::verticalPushFactor);
}

void ArcadeCircleObstacle::OnTriggerEnter(Collider& other) {
  if (!other.GetObject().HasTag("Player") || !localPlayer) return;
  const Object& arm = GetObject();
  // In the arm's own space the sign of z tells which face the bear is on: at z = -0.3 side is -1,
  // and the push goes against the arm's forward.
  const float side = arm.InverseTransformPoint(localPlayer->GetPosition()).z < 0 ? -1.0f : 1.0f;
  localPlayer->SetAdditionalForce(PUSH_FORCE * (side * arm.Forward() + verticalPushFactor * VEC_UP),
                                  PUSH_DURATION);
}

}  // namespace Qel
