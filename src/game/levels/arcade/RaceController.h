// The arcade's kart time trial. Four tracks, chosen on plates, run through one set of waypoints:
// a lap counts once the kart has passed every waypoint in order and comes back over the first,
// and pays coins by how close it came to the track's target time.
//
// Its first child holds the tracks, one child each, whose children are the pieces of road in the
// order in which they are laid when the track is chosen.
#pragma once

#include <array>

#include "game/core/QelBehaviour.h"
#include "game/world/mechanisms/PressurePlate.h"

namespace Qel {

class CarVehicleArcadeController;
class Text;

class RaceController : public QelBehaviour {
 public:
  static constexpr int MIN_LAP_COINS = 4;
  static constexpr int MAX_COINS_IN_ROOM = 200;
  /// Seconds a piece of road takes to be laid is a tenth of a second, in ten steps of its length.
  static constexpr float PIECES_PER_SECOND = 10;

  static void Describe(Type<RaceController>& type);
  void OnStart() override;
  void OnFrame() override;

  /// The kart crossed the one waypoint that is on.
  void WaypointTriggered();
  void ResetGame();
  void SelectTrack(int trackId);
  int GetCurrentTrackID() const { return _currentTrack; }
  int GetTrackPieceCount(int trackId) const;
  /// Coins for a lap of that many seconds on the current track.
  int LapCoins(float lapTime) const;

  /// From 0, among the children of `waypoints`; 0 is the start and finish line.
  int GetNextWaypoint() const { return _nextWaypoint; }
  float GetLapTime() const { return _time; }
  float GetBestTime() const { return _bestTime; }
  bool IsRaceStarted() const { return _raceStarted; }
  int GetTargetTime(int trackId) const { return _targetTimes.at(trackId); }

 private:
  Object* Tracks() const;
  void SpawnCoins();
  void RefreshText();
  Routine RevealTrack(int trackId);

  Ref<CarVehicleArcadeController> vehicle;
  Ref<Object> waypoints;
  Ref<Text> txt;
  Vec3 _vehicleStartPos = VEC_ZERO;
  int _currentTrack = 0;
  int _nextWaypoint = 0;
  float _time = 0;
  float _bestTime = 0;
  bool _raceStarted = false;
  std::array<int, 4> _targetTimes{21, 30, 13, 30};
};

/// A plate that lays its track and shows it from above, for a bear on foot.
class RaceButton : public PressurePlateEvents {
 public:
  static constexpr Vec3 SHOT_POSITION{50, 130, 0};
  static constexpr Vec3 SHOT_ANGLES{40, 270, 0};
  static constexpr float SHOT_EXTRA_TIME = 0.5f;  // seconds after the last piece is laid

  static void Describe(Type<RaceButton>& type);
  void OnPressurePlateActivated(PlayerControllerBase& activatorPlayer) override;
  void OnPressurePlateDeactivated() override {}

 private:
  Ref<RaceController> controller;
  int track = 0;
};

}  // namespace Qel
