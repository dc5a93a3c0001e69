// What vehicles cost the playground, without drawing: a parked car, four parked cars and the moored
// sand ship against the scene without them, a driven car, and the ship sailing with two cars tied
// down on its deck. The machine may be busy, so each figure is the median of
// rounds that take turns with and without the cars.

#include <algorithm>
#include <functional>

#include <fmt/core.h>

#include "Short.h"
#include "drive/Driver.h"
#include "engine/content/Scenes.h"
#include "engine/content/Yaml.h"
#include "engine/platform/WallClock.h"
#include "engine/world/Time.h"
#include "engine/world/World.h"
#include "game/player/PlayerBearController.h"
#include "game/world/vehicles/CarVehiclePhysicsController.h"
#include "game/world/vehicles/ShipController.h"

namespace Qel {
namespace {

const int FRAMES = Scaled(1500, 30);
const int ROUNDS = Scaled(7, 1);
constexpr double STEPS_PER_FRAME = Driver::FRAME / Time::STEP;
constexpr float SETTLING = 5;  // seconds for a woken car to rest and fall asleep again

/// Milliseconds of a frame, on average.
double Frame(Driver& driver) {
  const double start = WallClock::Monotonic();
  driver.Frames(FRAMES);
  return (WallClock::Monotonic() - start) / FRAMES * 1000;
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

void Row(const std::string& figure, double measured, const std::string& unit, double limit) {
  fmt::print("  {:<44} {:>9.3f} {:<3} under {:<7.4g} {}\n", figure, measured, unit, limit,
             measured < limit ? "ok" : "MISSED");
  std::fflush(stdout);
}

/// Parked buggies in a row, far from the bear, under one object.
Object& Park(int count, float x, const std::string& name) {
  Scenes::Add(name,
              ParseYaml(fmt::format("- {{name: {}, children: [{{use: vehicles/buggy, at: "
                                    "[{}, 0.05, -120], repeat: {{count: {}, step: [6, 0, 0]}}}}]}}",
                                    name, x, count),
                        name));
  return *FindObject(name);
}

/// Puts the bear at `start`, walks it to `reach` and hits, so that it takes the vehicle's wheel.
void Board(Driver& driver, Vec3 start, Vec3 reach, const VehicleBase& vehicle,
           const std::string& doing) {
  driver.Place(start);
  driver.Wait(0.3f);
  driver.Walk(reach.x, reach.z);
  driver.Press("Attack");
  driver.Wait(1);
  if (!vehicle.IsPlayerDrivingThisVehicle(&Driver::Bear()))
    throw std::runtime_error("not " + doing);
}

/// The extra frame time that `on` brings, in milliseconds, and the frame without it.
std::pair<double, double> Cost(Driver& driver, const std::function<void(bool)>& on) {
  std::vector<double> with, without;
  for (int round = 0; round < ROUNDS; ++round) {
    on(false);
    driver.Wait(0.5f);
    without.push_back(Frame(driver));
    on(true);
    driver.Wait(SETTLING);
    with.push_back(Frame(driver));
  }
  return {Median(with) - Median(without), Median(without)};
}

void Measure() {
  Driver driver;
  driver.StartIn("test_level");
  driver.Place({0, 0.2f, -60});
  // The playground's own ship, moored with its deckhand and a car on its deck.
  driver.Wait(SETTLING);

  Object& one = Park(1, 30, "One");
  const auto [parked, bare] = Cost(driver, [&](bool on) { one.SetActive(on); });
  fmt::print("  the playground, headless: {:.3f} ms a frame\n", bare);
  Row("a parked car, a step", std::max(0.0, parked) / STEPS_PER_FRAME * 1000, "us", 20);

  one.SetActive(false);
  Object& four = Park(4, 36, "Four");
  Object& ship = *FindObject("Sand ship");
  const auto [fourAndShip, alone] = Cost(driver, [&](bool on) {
    four.SetActive(on);
    ship.SetActive(on);
  });
  Row("four parked cars and the moored ship, share", fourAndShip / alone * 100, "%", 5);

  auto& car = FindObject("Yard buggy")->Require<CarVehiclePhysicsController>();
  const Object& body = car.GetObject();
  Board(driver, body.Position() + body.Right() * 3.5f + VEC_UP * 0.2f,
        body.Position() + body.Right() * 1.9f, car, "driving");
  driver.Hold("VehicleGas");
  driver.Stick({0.8f, 0});  // round and round the yard
  driver.Wait(3);
  const double driven = Frame(driver);
  Row("a driven car, a step", std::max(0.0, driven - alone) / STEPS_PER_FRAME * 1000, "us", 150);
  driver.Release("VehicleGas");
  driver.Stick({0, 0});
  driver.Press("ExitVehicle");
  driver.Wait(1);

  // A second car on the deck, and a bear at the wheel.
  const Vec3 deck = ship.TransformPoint({0, 2.7f, 6});
  Scenes::Add("deck car",
              ParseYaml(fmt::format("- {{use: vehicles/buggy, at: [{}, {}, {}], turn: 90}}", deck.x,
                                    deck.y, deck.z),
                        "deck car"));
  driver.Wait(SETTLING);
  const double parkedAboard = Frame(driver);
  const Object& wheel = *FindObject("Sand ship/Helm/Wheel");
  Board(driver, wheel.Position() + ship.Forward() * 1.2f + VEC_UP * 0.3f,
        wheel.Position() + ship.Forward() * 0.2f, ship.Require<ShipController>(), "sailing");
  driver.Hold("VehicleGas");
  driver.Stick({0.7f, 0});
  driver.Wait(1);
  const double sailing = Frame(driver);
  Row("the ship sailing with two cars aboard, a step",
      std::max(0.0, sailing - parkedAboard) / STEPS_PER_FRAME * 1000, "us", 150);
}

}  // namespace
}  // namespace Qel

int main() {
  fmt::print("Vehicles, the median of {} rounds of {} frames\n", Qel::ROUNDS, Qel::FRAMES);
  Qel::Measure();
}
