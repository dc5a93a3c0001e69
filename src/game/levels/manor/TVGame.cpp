/*
 * Runs the television's game as three screens, with currentScreen as the state that steering,
 * drawing and the bees' routine check. Input gives the body a velocity, physics moves it, and
 * OnFrame places the picture from the body and tests that picture against the goal. The walls are
 * built once from the map at the start, as children of the game screen.
 */
#include "game/levels/manor/TVGame.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/levels/missions/MissionManager.h"

namespace Qel {
namespace {

constexpr int TITLE_SCREEN = 0, GAME_SCREEN = 1, END_SCREEN = 2;  // children of the television

/// To the nearest step of 1/`grid`, halves to the even one.
float Snap(float value, float grid) { return Round(value * grid) / grid; }

}  // namespace

void TVGame::Describe(Type<TVGame>& type) {
  type.Field("map", &TVGame::map)
      .Field("whitePixel", &TVGame::whitePixel, Required)
      .Field("playerBody", &TVGame::playerBody, Required)
      .Field("playerSprite", &TVGame::playerSprite, Required)
      .Field("bee1", &TVGame::bee1, Required)
      .Field("bee2", &TVGame::bee2, Required)
      .Field("realKey", &TVGame::realKey)
      .Field("currentScreen", &TVGame::currentScreen)
      .Field("spawnPoint", &TVGame::spawnPoint)
      .Field("zavoriPos", &TVGame::zavoriPos)
      .Operation("StartGame", &TVGame::StartGame)
      .Operation("EndGame", &TVGame::EndGame);
}

void TVGame::OnStart() {
  if (MissionManager::IsMissionValid()) return Destroy(*this);
  Object& screen = GetObject().Child(GAME_SCREEN);
  const Vec3 origin = GetObject().Position();
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      if (GetPixel(x, y) != 1) continue;
      // Centres the maze on the television: columns 0 to 9 run from x = 5.4 to -5.4, rows 0 to 7
      // from y = 4.2 to -4.2.
      const Vec3 place = origin + Vec3(5.4f - CELL * x, 4.2f - CELL * y, 0.02f);
      Instantiate(*whitePixel, place, Euler(0, 180, 0), &screen);
    }
  }
}

void TVGame::StartGame() {
  // A press during a game is ignored, so it neither moves the dot back nor starts a second bee
  // routine.
  if (currentScreen == Playing) return;
  // Must come before MoveBees starts, since that routine ends as soon as the screen is not
  // Playing.
  ShowScreen(Playing);
  ResetPlayer();
  StartRoutine(MoveBees());
}

void TVGame::EndGame() {
  ShowScreen(Won);
  if (realKey) realKey->SetPosition(GetObject().Position() + KEY_OUT);
}

void TVGame::ShowScreen(Screen screen) {
  currentScreen = screen;
  GetObject().Child(TITLE_SCREEN).SetActive(screen == Title);
  GetObject().Child(GAME_SCREEN).SetActive(screen == Playing);
  GetObject().Child(END_SCREEN).SetActive(screen == Won);
}

void TVGame::ResetPlayer() {
  // With the default spawn point this is the middle of column 5, row 2, an open cell.
  playerBody->SetPosition(Vec2(GetObject().Position()) + Vec2(spawnPoint));
}

void TVGame::Input(int button) {
  if (currentScreen != Playing) return;
  // Both axes are replaced by each call, so with two pads held the later call wins and the dot
  // does not go diagonally.
  const float x = button == Left ? -DOT_SPEED : button == Right ? DOT_SPEED : 0;
  const float y = button == Up ? DOT_SPEED : button == Down ? -DOT_SPEED : 0;
  playerBody->SetVelocity({x, y});
}

// The pads' stays set the velocity again later in the same step, so the dot moves only while one
// is held, and stops the moment it is let go.
void TVGame::OnStep() {
  if (currentScreen == Playing) playerBody->SetVelocity({0, 0});
}

void TVGame::OnFrame() {
  if (currentScreen != Playing) return;
  const Vec2 body = playerBody->Position();
  // Only the picture is snapped; the body keeps its exact place. A body at x = 1.27 is drawn at
  // 8/6, about 1.33.
  playerSprite->SetPosition(
      {Snap(body.x, GRID), Snap(body.y, GRID), GetObject().Position().z + 0.01f});
  const Vec3 local = playerSprite->LocalPosition();
  if (std::abs(local.x - zavoriPos.x) < GOAL_REACH && std::abs(local.y - zavoriPos.y) < GOAL_REACH)
    EndGame();
}

Routine TVGame::MoveBees() {
  float p = 0, direction = 1;
  while (currentScreen == Playing) {
    p += direction * BEE_SPEED * Time::Delta();
    // Clamping before the turn matters after a long frame: a bee left outside the range would turn
    // again on the next frame and could stick there.
    if (std::abs(p) > BEE_RANGE) {
      p = std::clamp(p, -BEE_RANGE, BEE_RANGE);
      direction = -direction;
    }
    const float q = Snap(p, GRID);
    const Vec3 origin = GetObject().Position();
    // The bees share one q with opposite signs, so one rises while the other sinks.
    bee1->SetPosition(origin + Vec3(-1.8f, q - 1.8f, 0.02f));
    bee2->SetPosition(origin + Vec3(1.8f, -1.8f - q, 0.02f));
    co_await NextFrame();
  }
}

void TVPlayer::Describe(Type<TVPlayer>& type) { type.Field("game", &TVPlayer::game, Required); }

void TVPlayer::OnTriggerEnter2D(Collider2D&) { game->ResetPlayer(); }

}  // namespace Qel
