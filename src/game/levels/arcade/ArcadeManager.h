// The arcade room's own manager: it resets the room's three games after every fall, takes the bear
// back to the way out, and shows the window that offers the way back to the village.
#pragma once

#include "game/core/SingletonBehavior.h"

namespace Qel {

class ArcadeCircle;
class ArcadeEntrance;
class InfiniteParkour;
class RaceController;
class UIWindow;

class ArcadeManager : public SingletonBehavior<ArcadeManager> {
 public:
  /// Where the way out stands, and where the pause menu's way home brings the bear.
  static constexpr Vec3 EXIT_POSITION{0, 1, -17};
  static constexpr Vec3 EXIT_CAMERA_POSITION{0, 3, 0};

  static void Describe(Type<ArcadeManager>& type);
  void OnStart() override;

  /// The parkour, the race and the circle start over, and the cameras come back to the bear.
  void ResetArcadeGames();
  void TeleportPlayerToExit();
  void ShowExitWindow(bool show);
  /// Every coin of the room but the first, which the games copy.
  void RemoveAllCoins();
  /// The coin manager's object, whose first child the games copy: "Coins", which the interface
  /// also names one of its counters.
  static Object* FindCoinsHolder();

 private:
  Ref<InfiniteParkour> parkourController;
  Ref<RaceController> raceController;
  Ref<ArcadeCircle> circleController;
  Ref<ArcadeEntrance> entrance;
  Ref<UIWindow> hubUIWindow;
};

}  // namespace Qel
