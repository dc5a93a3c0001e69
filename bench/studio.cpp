// What the outfit studio costs, drawn in software at 1280 x 720 on the lowest quality and with the
// world drawn whole: the time from stepping onto its stage to a list with every item's tile, and
// what a frame costs while the tabs are paged through, beside a frame of the village around it.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include <fmt/core.h>
#include <time.h>

#include "Short.h"
#include "drive/Driver.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Graphics.h"
#include "engine/ui/draw/PictureAtlas.h"
#include "engine/world/World.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/QelBehaviour.h"
#include "game/core/save/SaveManager.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/studio/StudioManager.h"
#include "game/cosmetics/studio/StudioUI.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr Vec3 WALKWAY{63.75f, 0.5f, 75.79f};
constexpr Vec2 STAGE{75.16f, 72.08f};
const int ROUNDS = Scaled(4, 1);  // of the three views, one after the other
const int PAGES = Scaled(20, 2);  // presses of the next-tab input, in all
constexpr int PAGE_FRAMES = 12;   // frames between them
const int VILLAGE_FRAMES = Scaled(120, 4);
const int WARM_FRAMES = Scaled(30, 2);

void Row(const std::string& figure, double measured, const std::string& unit, double limit,
         bool isUpper) {
  const bool holds = isUpper ? measured < limit : measured >= limit;
  fmt::print("  {:<44} {:>9.3f} {:<4} {} {:<7.4g} {}\n", figure, measured, unit,
             isUpper ? "under" : "at least", limit, holds ? "ok" : "MISSED");
  std::fflush(stdout);
}

double lastUpdate = 0;  // seconds of the last frame's update alone

/// Of the whole process, the renderer's threads included. Unlike the wall clock's, they change
/// little when other programs share the machine, so two views compare by them even then.
double ProcessorSeconds() {
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

/// Seconds of one frame: its update, then its picture.
double DrawnFrame(Driver& driver) {
  const double start = WallClock::Monotonic();
  driver.Frames();
  lastUpdate = WallClock::Monotonic() - start;
  Graphics::SetQuality(Quality::Low);
  Graphics::DrawNow();
  return WallClock::Monotonic() - start;
}

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (const double value : values) sum += value;
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

bool IsListBuilt() {
  const int items = static_cast<int>(CosmeticManagerV2::Instance().cosmetics.size());
  return StudioManager::instance && StudioManager::instance->GetStudioUI() &&
         StudioManager::instance->GetStudioUI()->GetButtonCount() >= items;
}

/// The frames of one view, gathered over several stretches.
struct Stretches {
  double work = 0;             // processor seconds, in all
  std::vector<double> frames;  // wall-clock seconds of each

  /// Draws that many frames, and counts them in.
  void Draw(
      Driver& driver, int count, const std::function<void()>& afterEach = [] {}) {
    const double start = ProcessorSeconds();
    for (int i = 0; i < count; ++i) {
      frames.push_back(DrawnFrame(driver));
      afterEach();
    }
    work += ProcessorSeconds() - start;
  }
  double WorkPerFrame() const { return work / static_cast<double>(frames.size()); }
  double Rate() const { return 1 / Mean(frames); }
};

/// Walks onto the stage, then draws every frame until the list is whole; the first time, says
/// what that took.
void EnterStudio(Driver& driver, bool isFirst) {
  driver.WaitUntil("the stage's edge", [&] { return driver.SteerToward(STAGE.x, STAGE.y) < 3.2f; });
  // The frame in which the studio opens is the first of its opening.
  double opening = 0, updates = 0;
  int frames = 0;
  while (!StudioManager::isRunning && frames < 600) {
    driver.SteerToward(STAGE.x, STAGE.y);
    opening = DrawnFrame(driver);
    updates = lastUpdate;
    ++frames;
  }
  driver.Stick({0, 0});
  for (frames = 0; !IsListBuilt() && frames < 600; ++frames) {
    opening += DrawnFrame(driver);
    updates += lastUpdate;
  }
  opening += DrawnFrame(driver);  // the first picture of the whole list
  updates += lastUpdate;
  if (!isFirst) return;
  fmt::print("The studio, drawn at 1280x720, low quality, on {}\n", Graphics::DeviceName());
  Row("from the stage to the whole list", opening, "s", 0.3, true);
  fmt::print("  in {} frames, whose updates took {:.1f} ms\n", frames + 2, updates * 1000);
}

void LeaveStudio(Driver& driver) {
  for (int i = 0; i < 40 && StudioManager::isRunning; ++i) {
    driver.Press("UICancel");
    driver.Wait(0.3f);
  }
}

void Measure() {
  // In software, with the rasteriser held to as many threads on every machine as the road's
  // drawn figures are, so that figures compare.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("LP_NUM_THREADS", "8", 1);
  Driver driver({.window = {.display = Display::Offscreen, .size = {1280, 720}}});
  // The world whole in both views, so that they differ by the screen alone and not by a scale
  // that the wall clock chose.
  Graphics::PinSceneScale(1);
  driver.StartIn("hub");
  for (int i = 0; i < 100 && CinematicManager::IsCinematicRunning(); ++i) {
    driver.Press("UISubmit");
    driver.Wait(0.4f);
  }
  SaveManager::GetCurrentSave().SetCharacterCutsceneViewed(MarkerType::Studio);

  // The village, the same view without the screen and the tabs paged through, each measured in a
  // stretch of every round: the load of a shared machine moves over a run, and then all three
  // views share it.
  Stretches village, bare, paging;
  int villageCalls = 0, pagingCalls = 0, bareTriangles = 0, pagingTriangles = 0;
  int64_t pictures = 0, atlasBytes = 0;
  // The bear faces as it did on its first visit, and the camera is placed behind it.
  Object& bear = QelBehaviour::localPlayer->GetObject();
  const Quat facing = bear.Rotation();
  for (int round = 0; round < ROUNDS; ++round) {
    // The village, from the walkway, looking at the studio.
    bear.SetRotation(facing);
    driver.Place(WALKWAY);
    driver.Wait(1);
    // The first pictures of the scene fill its caches, and cost a good deal more than a frame of
    // play: they are not the village's.
    if (round == 0) Stretches().Draw(driver, WARM_FRAMES);
    village.Draw(driver, VILLAGE_FRAMES / ROUNDS,
                 [&] { villageCalls = std::max(villageCalls, Graphics::Statistics().drawCalls); });

    EnterStudio(driver, round == 0);
    // What the screen itself costs a picture, against the same view without it.
    StudioUI& screen = *StudioManager::instance->GetStudioUI();
    screen.GetObject().SetActive(false);
    bare.Draw(driver, VILLAGE_FRAMES / 2 / ROUNDS,
              [&] { bareTriangles = std::max(bareTriangles, Graphics::Statistics().triangles); });
    screen.GetObject().SetActive(true);

    const int64_t picturesBefore = PictureAtlas::PicturesDrawn();
    for (int page = 0; page < PAGES / ROUNDS; ++page) {
      driver.Hold("UINextTab");
      paging.Draw(driver, 1);
      driver.Release("UINextTab");
      paging.Draw(driver, PAGE_FRAMES - 1, [&] {
        pagingCalls = std::max(pagingCalls, Graphics::Statistics().drawCalls);
        pagingTriangles = std::max(pagingTriangles, Graphics::Statistics().triangles);
        atlasBytes = std::max(atlasBytes, PictureAtlas::Bytes());
      });
    }
    pictures += PictureAtlas::PicturesDrawn() - picturesBefore;
    LeaveStudio(driver);
  }

  // The wall clock's rates move with the load of a shared machine: the mark goes by processor
  // time, in which paging may cost at most a ninth more than the village's frame.
  fmt::print(
      "  the village around it, {:.1f} ms of processor time a frame, {:.1f} fps, {} draw calls\n",
      village.WorkPerFrame() * 1000, village.Rate(), villageCalls);
  Row("processor time a frame while paging the tabs", paging.WorkPerFrame() * 1000, "ms",
      village.WorkPerFrame() * 1000 / 0.9, true);
  fmt::print(
      "  {:.0f}% of the village's rate by processor time, {:.0f}% by the wall clock ({:.1f} fps)\n",
      100 * village.WorkPerFrame() / paging.WorkPerFrame(), 100 * paging.Rate() / village.Rate(),
      paging.Rate());
  fmt::print("  {} draw calls at most; the same view without the screen, {:.1f} ms ({:.1f} fps)\n",
             pagingCalls, bare.WorkPerFrame() * 1000, bare.Rate());
  fmt::print("  the screen adds {} triangles at most\n", pagingTriangles - bareTriangles);
  fmt::print("  {:.1f} pictures of previews drawn a frame while paging, into an atlas of {} MB\n",
             static_cast<double>(pictures) / static_cast<double>(paging.frames.size()),
             atlasBytes >> 20);
}

}  // namespace
}  // namespace Qel

int main() {
  Qel::Measure();
  return 0;
}
