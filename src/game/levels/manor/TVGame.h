// The maze on the television in Titan Manor: a dot steered by the pads before it runs through a
// maze of 10 by 8 cells while two bees patrol, and every wall or bee that it touches sends it back
// to its start. Reaching Zavori's corner wins, and brings the key hidden behind the set out in
// front of it. The dot, the walls and the bees are flat shapes in the plane of the screen, so the
// television stands unturned and unscaled, facing +z. In mission mode it is only furniture.
#pragma once

#include <array>
#include <cstdint>

#include "engine/physics/Collider2D.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Rigidbody2D;

class TVGame : public QelBehaviour {
 public:
  static constexpr int WIDTH = 10, HEIGHT = 8;
  static constexpr float CELL = 1.2f;
  enum Screen { Title = 0, Playing = 1, Won = 2 };
  enum Button { Up = 0, Left = 1, Down = 2, Right = 3, Start = 4 };

  static void Describe(Type<TVGame>& type);
  void OnStart() override;
  void OnStep() override;
  void OnFrame() override;

  void StartGame();
  void EndGame();
  void Input(int button);
  void ResetPlayer();
  /// 1 for a wall; x from 0 to 9 along the screen, y from 0 at the top to 7.
  uint8_t GetPixel(int x, int y) const { return map.at(x + WIDTH * y); }
  int CurrentScreen() const { return currentScreen; }

 private:
  static constexpr float DOT_SPEED = 2;        // units a second while a pad is held
  static constexpr float GRID = 6;             // steps of the dot's picture to a unit
  static constexpr float GOAL_REACH = 0.5f;    // along each axis
  static constexpr float BEE_SPEED = 3;        // units a second
  static constexpr float BEE_RANGE = 1.3f;     // each way from the middle
  static constexpr Vec3 KEY_OUT = {0, -2, 1};  // from the television, where a win puts its key

  Routine MoveBees();
  void ShowScreen(Screen screen);

  std::array<uint8_t, WIDTH* HEIGHT> map = {
      1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  //
      1, 0, 0, 0, 0, 0, 1, 0, 0, 1,  //
      1, 0, 0, 1, 0, 0, 1, 0, 0, 1,  //
      1, 1, 0, 1, 1, 1, 1, 0, 1, 1,  //
      1, 0, 0, 0, 1, 0, 0, 0, 0, 1,  //
      1, 0, 0, 0, 0, 0, 0, 0, 0, 1,  //
      1, 0, 0, 0, 0, 0, 0, 0, 0, 1,  //
      1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  //
  };
  Ref<Object> whitePixel;
  Ref<Rigidbody2D> playerBody;
  Ref<Object> playerSprite;
  Ref<Object> bee1, bee2;
  Ref<Object> realKey;
  int currentScreen = Title;
  Vec3 spawnPoint = {-0.6f, 1.8f, 0};  // from the television
  Vec3 zavoriPos = {-4, 2.6f, 0};      // in the picture's parent, which the television aligns
};

/// The dot's body: anything flat that it touches, a wall or a bee, sends it back to the start.
class TVPlayer : public QelBehaviour, public ITrigger2DListener {
 public:
  static void Describe(Type<TVPlayer>& type);
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  Ref<TVGame> game;
};

}  // namespace Qel
