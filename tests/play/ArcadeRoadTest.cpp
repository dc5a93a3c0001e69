// The arcade as a player plays it, with the stick and the buttons alone: in by the village's
// cabinet, up a part of the tower, a timed lap on each track, the rhythm blocks to the circle game,
// and out again with the coins banked.
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/world/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/progression/CoinsManager.h"
#include "game/levels/arcade/ArcadeCircle.h"
#include "game/levels/arcade/InfiniteParkour.h"
#include "game/levels/arcade/RaceController.h"
#include "game/levels/arcade/RythmPlatform.h"
#include "game/player/PlayerBearController.h"
#include "game/world/vehicles/CarVehicleArcadeController.h"
#include "play/Programs.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr float BEAT = 1.714286f;  // seconds a rhythm block stays, and stays away

struct ArcadeRoad : PlayTest {
  static RaceController& Race() { return FindObject("Race")->Require<RaceController>(); }
  static CarVehicleArcadeController& Kart() {
    return FindObject("Race/Kart")->Require<CarVehicleArcadeController>();
  }
  static PlayerBearController& Bear() { return Driver::Bear(); }

  void Go(const std::string& lines) { Play(lines); }
  void Walk(Vec3 to) { driver.Walk(to.x, to.z); }
  /// Pushes the stick toward a direction in the world, as the camera sees it.
  void Steer(Vec3 direction) {
    const float cameraYaw =
        EulerAngles(QelBehaviour::cameraManager->mainCamera->GetObject().Rotation()).y;
    const Vec3 push = Euler(0, -cameraYaw, 0) * Normalized(Horizontal(direction));
    driver.Stick({push.x, push.z});
  }
  void WaitForCinematics() {
    driver.WaitUntil(
        "the shot", [] { return !CinematicManager::IsCinematicRunning(); }, 15);
  }

  // The tower: from the room's north edge up every step of the first part to its pad.
  void ClimbThePartOfTheTower() {
    const InfiniteParkour& tower = FindObject("Parkour")->Require<InfiniteParkour>();
    const Object& pieces = tower.GetObject();
    const Object& pad = FindObject("Jump Pads")->Child(1);
    Go("walk 0 23");
    std::string jumps = "jump 0 0 29\n";
    for (int step = 0; step < InfiniteParkour::STEPS_PER_PART; ++step) {
      Vec3 top = pieces.Child(1 + 2 * step).Position() + Vec3(0, 0.75f, 0);
      // The last step holds the pad: land on its near edge, and walk on from there.
      if (step == InfiniteParkour::STEPS_PER_PART - 1) top.z -= 1.5f;
      jumps += fmt::format("jump {} {} {}\n", top.x, top.y, top.z);
    }
    Go(jumps);
    const Vec3 padPlace = pad.Position();
    driver.Walk(padPlace.x, padPlace.z);
    driver.Wait(0.5f);
    EXPECT_EQ(tower.GetDifficulty(), 3 * InfiniteParkour::STEPS_PER_PART);  // a part was added
  }

  // The race: a plate, the kart in the pit, one lap round the gates, and back to the room.
  void DriveALapOf(int track) {
    const Object& plate = *FindObject("Plates")->Children()[track];
    Walk({plate.Position().x, 0, -14});  // from the south, past none of the others
    Walk(plate.Position());
    driver.Wait(0.5f);
    WaitForCinematics();
    ASSERT_EQ(Race().GetCurrentTrackID(), track);
    driver.WaitUntil(
        "the track", [] { return Kart().GetCurrentSpeed() == 0; }, 10);
    Go("walk -28 -18\nwalk -36 -16\nwalk -38.3 -16\npress Attack\nwait 1");
    ASSERT_TRUE(Kart().IsPlayerDrivingThisVehicle(&Bear()));

    const Object& pieces = FindObject("Race/Tracks")->Child(track);
    const float start = Time::Now();
    driver.Hold("VehicleGas");
    int next = 0;  // the piece that the kart heads for
    for (float time = 0; Race().GetBestTime() == 0 && time < 90; time += Time::STEP) {
      const Vec3 at = Kart().GetObject().Position();
      const int count = pieces.ChildCount();
      while (Distance(Horizontal(pieces.Child(next % count).Position()), Horizontal(at)) < 12)
        ++next;
      const Vec3 aim = pieces.Child(next % count).Position() - at;
      const Vec3 heading = Kart().MotionDirection();
      const float angle = glm::degrees(std::atan2(Cross(heading, aim).y, Dot(heading, aim)));
      driver.Stick({Clamp(angle / 20, -1.0f, 1.0f), 0});
      // Slower into a bend: the road ahead turns away from where the kart is going.
      float bend = std::abs(angle);
      for (int ahead = 1; ahead <= 2; ++ahead) {
        const Vec3 road = pieces.Child((next + ahead) % count).Forward();
        bend = std::max(bend, glm::degrees(std::acos(Clamp(Dot(road, heading), -1.0f, 1.0f))));
      }
      const bool tooFast = bend > 25 && Kart().GetCurrentSpeed() > 22;
      tooFast ? driver.Release("VehicleGas") : driver.Hold("VehicleGas");
      driver.Wait(Time::STEP);
    }
    driver.Stick({0, 0});
    driver.Release("VehicleGas");
    const float lap = Race().GetBestTime();
    EXPECT_GT(lap, 0) << "no lap of track " << track << " after " << Time::Now() - start << " s";
    // Timed from the line round to the line, the lap is shorter than the whole drive.
    EXPECT_LT(lap, Time::Now() - start);
    fmt::print("track {}: a lap in {:.2f} s, against a target of {} s\n", track, lap,
               Race().GetTargetTime(track));
    Go("hold VehicleBrake\nwait 1.5\nrelease VehicleBrake\npress ExitVehicle\nwait 1");
    EXPECT_FALSE(Bear().IsInVehicle());
    Go("walk -40 -14\nwalk -33 -18\nwalk -26 -18");
  }

  // The rhythm blocks, one beat each, to the circle, where the bear takes a coin.
  static float Phase() { return std::fmod(Time::SinceLoad() / BEAT, 2.0f); }
  /// Until the given share of a beat is left before the blocks change.
  void WaitForTheEndOfABeat(float left) {
    driver.WaitUntil(
        "the beat", [left] { return std::fmod(Phase(), 1.0f) > 1 - left / BEAT; }, 5);
  }
  void CrossTheRhythmBridge() {
    Walk({29, 0, 0});
    // Onto the first block as soon as it comes.
    driver.WaitUntil(
        "the first block", [] { return Phase() > 0.05f && Phase() < 0.2f; }, 5);
    const Object& bridge = *FindObject("Rhythm bridge");
    Walk(bridge.Child(0).Position());
    // Off each block just before it goes, onto the next one as it comes.
    for (int block = 1; block < 3; ++block) {
      WaitForTheEndOfABeat(0.25f);
      Steer(bridge.Child(block).Position() - Bear().GetPosition());
      driver.Press("Jump");
      driver.Wait(0.5f);
      Walk(bridge.Child(block).Position());
      EXPECT_TRUE(bridge.Child(block).Require<RythmPlatform>().IsShownAt(Time::SinceLoad()));
    }
    Walk({45, 0, 0});
  }
  void PlayTheCircle() {
    const ArcadeCircle& circle = FindObject("Circle")->Require<ArcadeCircle>();
    Walk({48, 0, 0});
    EXPECT_TRUE(circle.IsGameStarted());
    const int before = CoinsManager::instance->GetCurrentCoinCount();
    // After the coin that comes at once, jumping the low arm as it nears.
    const Object& coins = CoinsManager::instance->GetObject();
    driver.Wait(0.2f);  // for the coins of the other games to go
    driver.WaitUntil(
        "a coin", [&] { return coins.ChildCount() > 1; }, 5);
    const Vec3 coin = coins.Child(coins.ChildCount() - 1).Position();
    Steer(coin - Bear().GetPosition());
    driver.WaitUntil(
        "the coin",
        [&] {
          Steer(coin - Bear().GetPosition());
          if (Bear().IsGrounded() && std::fmod(Time::Now(), 0.7f) < 0.02f) driver.Press("Jump");
          return CoinsManager::instance->GetCurrentCoinCount() > before || !circle.IsGameStarted();
        },
        10);
    driver.Stick({0, 0});
    EXPECT_GT(CoinsManager::instance->GetCurrentCoinCount(), before);
  }
};

TEST_F(ArcadeRoad, LongInByTheVillageCabinetThroughEveryGameAndOutWithTheCoinsBanked) {
  FollowRoute(driver, "arcade_in");
  const int balance = CoinsManager::GetTotalCoinCount();
  driver.Wait(3);  // the first track is laid

  ClimbThePartOfTheTower();
  // Off the side, which is no end in the arcade: the bear is back at the spawn.
  driver.Stick({1, 0});
  const Vec3 spawn = FindObject("Spawner")->Position();
  driver.WaitUntil(
      "the fall", [&] { return Distance(Bear().GetPosition(), spawn) < 0.5f; }, 30);
  driver.Stick({0, 0});
  EXPECT_GT(CoinsManager::instance->GetCurrentCoinCount(), 0);

  for (int track = 0; track < 4; ++track) DriveALapOf(track);
  CrossTheRhythmBridge();
  PlayTheCircle();

  // Out by the cabinet at the back of the room, with what the run won.
  const int run = CoinsManager::instance->GetCurrentCoinCount();
  FollowRoute(driver, "arcade_exit");
  EXPECT_EQ(CoinsManager::GetTotalCoinCount(), balance + run);
}

}  // namespace
}  // namespace Qel
