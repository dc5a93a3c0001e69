/*
 * Runs lap timing, coin payment and track laying for one kart. OnStart records where the kart
 * stands, then SelectTrack starts a routine that lays the road piece by piece and ends in
 * ResetGame. ResetGame and each crossing both go through WaypointTriggered, which steps the next
 * waypoint on and leaves just that one active. The lap clock, the current track and the started
 * flag are shared by these steps, so their order matters: coins are worked out from the clock
 * before it goes back to zero.
 */
#include "game/levels/arcade/RaceController.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/ui/Text.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/progression/CoinsManager.h"
#include "game/player/PlayerControllerBase.h"
#include "game/world/vehicles/CarVehicleArcadeController.h"

namespace Qel {
namespace {

constexpr float COIN_SIDE = 1, COIN_JITTER = 0.1f, COIN_HEIGHT = 2;
constexpr float FIRST_COIN_AHEAD = 5, COIN_PAIR_SPACING = 4;

}  // namespace

void RaceController::Describe(Type<RaceController>& type) {
  using Self = RaceController;
  type.Field("vehicle", &Self::vehicle, Required)
      .Field("waypoints", &Self::waypoints, Required)
      .Field("txt", &Self::txt)
      .Operation("ResetGame", &Self::ResetGame)
      .Operation("SelectTrack", &Self::SelectTrack);
}

void RaceController::OnStart() {
  // Taken before the first reset, because ResetGame sends the kart back to this place.
  _vehicleStartPos = vehicle->GetObject().Position();
  ResetGame();
  SelectTrack(0);
}

Object* RaceController::Tracks() const {
  return GetObject().ChildCount() > 0 ? &GetObject().Child(0) : nullptr;
}

int RaceController::GetTrackPieceCount(int trackId) const {
  const Object* tracks = Tracks();
  if (!tracks || trackId < 0 || trackId >= tracks->ChildCount()) return 0;
  return tracks->Child(trackId).ChildCount();
}

void RaceController::ResetGame() {
  vehicle->SetPositionAndRotation(_vehicleStartPos, NO_ROTATION);
  vehicle->StopAllVelocity();
  _time = 0;
  _bestTime = 0;
  RefreshText();
  // One before the first, so that the step inside WaypointTriggered lands on 0, the line.
  _nextWaypoint = -1;
  WaypointTriggered();
  // Has to come after the call above, which sets the flag when it finds it clear. Left set, the
  // clock would run before the kart had crossed the line.
  _raceStarted = false;
}

void RaceController::WaypointTriggered() {
  const int count = waypoints->ChildCount();
  if (count == 0) return;
  if (++_nextWaypoint >= count) _nextWaypoint = 0;

  // The first crossing of the line only starts the clock; there is no lap behind it to pay for.
  if (!_raceStarted) {
    _raceStarted = true;
  } else if (_nextWaypoint == 1) {
    // Back over the line after every other waypoint: a lap.
    if (_bestTime == 0 || _time < _bestTime) _bestTime = _time;
    // Reads the lap time, so it must run before the clock is zeroed.
    SpawnCoins();
    _time = 0;
  }

  for (int i = 0; i < count; ++i) waypoints->Child(i).SetActive(i == _nextWaypoint);
}

void RaceController::OnFrame() {
  if (!_raceStarted) return;
  _time += Time::Delta();
  RefreshText();
}

void RaceController::RefreshText() {
  if (!txt) return;
  txt->SetText(TimerManager::SecondToTime(_time, true) + "\n" +
               TimerManager::SecondToTime(_bestTime, true));
}

int RaceController::LapCoins(float lapTime) const {
  // The pay falls off exponentially with each second over the target. With a target of 21, a lap
  // of 21 seconds gives 21 coins and one of 31.5 gives 7; at 42 the formula gives 2, which the
  // minimum raises to 4. A faster lap still pays no more than the target's number.
  const float target = static_cast<float>(_targetTimes.at(_currentTrack));
  const int count =
      static_cast<int>(std::floor(std::exp(2 * (target - lapTime) / target) * target));
  return count < MIN_LAP_COINS ? MIN_LAP_COINS : std::min(count, _targetTimes.at(_currentTrack));
}

void RaceController::SpawnCoins() {
  CoinsManager* coins = CoinsManager::instance;
  if (!coins) return;
  // Tested once for the whole batch, so a lap is paid in full or not at all.
  if (coins->GetRemainingCoins() < MAX_COINS_IN_ROOM) {
    const int count = LapCoins(_time);
    const Vec3 origin = GetObject().Position();
    for (int i = 0; i < count; ++i) {
      const float side = i % 2 == 0 ? -COIN_SIDE : COIN_SIDE;
      const float jitter = Random().Range(-COIN_JITTER, COIN_JITTER);
      // Coins lie in two rows, a pair at each distance: 0 and 1 at 5 ahead, 2 and 3 at 9.
      coins->CreateCoin(origin + Vec3(side + jitter, COIN_HEIGHT,
                                      FIRST_COIN_AHEAD + COIN_PAIR_SPACING * (i / 2)));
    }
  }
  coins->UpdateCoinsAnimation();
}

void RaceController::SelectTrack(int trackId) {
  _currentTrack = trackId;
  if (Object* tracks = Tracks()) {
    for (int i = 0; i < tracks->ChildCount(); ++i) tracks->Child(i).SetActive(i == trackId);
  }
  // A track still being laid is dropped, or its routine would go on and reset the race a second
  // time.
  StopAllRoutines();
  StartRoutine(RevealTrack(trackId));
}

// Each piece of road is laid in turn, growing from where it begins to where it ends.
Routine RaceController::RevealTrack(int trackId) {
  Object* tracks = Tracks();
  if (tracks && trackId >= 0 && trackId < tracks->ChildCount()) {
    const Ref<Object> track = &tracks->Child(trackId);
    for (Object* piece : track->Children()) piece->SetActive(false);
    for (int i = 0; track && i < track->ChildCount(); ++i) {
      Object& piece = track->Child(i);
      piece.SetActive(true);
      const float width = piece.LocalScale().x;
      // Length grows with frame time: at 60 frames a second it gains about a sixth each frame, a
      // tenth of a second for the piece.
      for (float length = 0; length < 1; length += PIECES_PER_SECOND * Time::Delta()) {
        piece.SetLocalScale({width, 1, length});
        co_await NextFrame();
        // The track may have been destroyed during the wait, and the piece with it.
        if (!track) co_return;
      }
      piece.SetLocalScale({width, 1, 1});
    }
  }
  ResetGame();
}

void RaceButton::Describe(Type<RaceButton>& type) {
  type.Extends<PressurePlateEvents>()
      .Field("controller", &RaceButton::controller, Required)
      .Field("track", &RaceButton::track);
}

void RaceButton::OnPressurePlateActivated(PlayerControllerBase& activatorPlayer) {
  if (track == controller->GetCurrentTrackID() || activatorPlayer.IsInVehicle()) return;
  controller->SelectTrack(track);
  if (!cinematicManager) return;
  // The shot lasts as long as the laying: 25 pieces take 2.5 seconds, and the extra half makes 3.
  const float pieces = static_cast<float>(controller->GetTrackPieceCount(track));
  cinematicManager->StartCinematic(
      {.position = SHOT_POSITION,
       .rotation = SHOT_ANGLES,
       .cameraMode = CameraMode::Wait,
       .duration = pieces / RaceController::PIECES_PER_SECOND + SHOT_EXTRA_TIME});
}

}  // namespace Qel
