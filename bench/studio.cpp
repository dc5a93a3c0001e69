// What the outfit studio costs, drawn in software at 1280 x 720 on the lowest quality and with the
// world drawn whole: the time from stepping onto its stage to a list with every item's tile, and
// what a frame costs while the tabs are paged through, beside a frame of the village around it.

#include <algorithm>
#include <cstdlib>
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
#include "game/core/save/SaveManager.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/studio/StudioManager.h"
#include "game/cosmetics/studio/StudioUI.h"

namespace Qel {
namespace {

constexpr Vec3 WALKWAY{63.75f, 0.5f, 75.79f};
constexpr Vec2 STAGE{75.16f, 72.08f};
const int PAGES = Scaled(20, 2);  // presses of the next-tab input
constexpr int PAGE_FRAMES = 12;   // frames between them
const int VILLAGE_FRAMES = Scaled(120, 4);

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
  driver.Place(WALKWAY);
  driver.Wait(1);

  // The village, from the walkway, looking at the studio.
  std::vector<double> village;
  int villageCalls = 0, pagingCalls = 0, bareTriangles = 0, pagingTriangles = 0;
  const double villageStart = ProcessorSeconds();
  for (int i = 0; i < VILLAGE_FRAMES; ++i) {
    village.push_back(DrawnFrame(driver));
    villageCalls = std::max(villageCalls, Graphics::Statistics().drawCalls);
  }
  const double villageWork = (ProcessorSeconds() - villageStart) / VILLAGE_FRAMES;

  // Walking onto the stage, then every frame until the list is whole.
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
  fmt::print("The studio, drawn at 1280x720, low quality, on {}\n", Graphics::DeviceName());
  Row("from the stage to the whole list", opening, "s", 0.3, true);
  fmt::print("  in {} frames, whose updates took {:.1f} ms\n", frames + 2, updates * 1000);

  // What the screen itself costs a picture, against the same view without it.
  std::vector<double> bare;
  StudioUI& screen = *StudioManager::instance->GetStudioUI();
  screen.GetObject().SetActive(false);
  const double bareStart = ProcessorSeconds();
  for (int i = 0; i < VILLAGE_FRAMES / 2; ++i) {
    bare.push_back(DrawnFrame(driver));
    bareTriangles = std::max(bareTriangles, Graphics::Statistics().triangles);
  }
  const double bareWork = (ProcessorSeconds() - bareStart) / static_cast<double>(bare.size());
  screen.GetObject().SetActive(true);

  std::vector<double> paging;
  const int64_t picturesBefore = PictureAtlas::PicturesDrawn();
  int64_t atlasBytes = 0;
  const double pagingStart = ProcessorSeconds();
  for (int page = 0; page < PAGES; ++page) {
    driver.Hold("UINextTab");
    paging.push_back(DrawnFrame(driver));
    driver.Release("UINextTab");
    for (int i = 1; i < PAGE_FRAMES; ++i) {
      paging.push_back(DrawnFrame(driver));
      pagingCalls = std::max(pagingCalls, Graphics::Statistics().drawCalls);
      pagingTriangles = std::max(pagingTriangles, Graphics::Statistics().triangles);
      atlasBytes = std::max(atlasBytes, PictureAtlas::Bytes());
    }
  }
  const double pagingWork = (ProcessorSeconds() - pagingStart) / static_cast<double>(paging.size());
  // The machine may be shared, and then the wall clock's rates move with its load: the mark goes
  // by processor time, in which paging may cost at most a ninth more than the village's frame.
  const double villageRate = 1 / Mean(village), pagingRate = 1 / Mean(paging);
  fmt::print(
      "  the village around it, {:.1f} ms of processor time a frame, {:.1f} fps, {} draw calls\n",
      villageWork * 1000, villageRate, villageCalls);
  Row("processor time a frame while paging the tabs", pagingWork * 1000, "ms",
      villageWork * 1000 / 0.9, true);
  fmt::print(
      "  {:.0f}% of the village's rate by processor time, {:.0f}% by the wall clock ({:.1f} fps)\n",
      100 * villageWork / pagingWork, 100 * pagingRate / villageRate, pagingRate);
  fmt::print("  {} draw calls at most; the same view without the screen, {:.1f} ms ({:.1f} fps)\n",
             pagingCalls, bareWork * 1000, 1 / Mean(bare));
  fmt::print("  the screen adds {} triangles at most\n", pagingTriangles - bareTriangles);
  fmt::print("  {:.1f} pictures of previews drawn a frame while paging, into an atlas of {} MB\n",
             static_cast<double>(PictureAtlas::PicturesDrawn() - picturesBefore) /
                 static_cast<double>(paging.size()),
             atlasBytes >> 20);
}

}  // namespace
}  // namespace Qel

int main() {
  Qel::Measure();
  return 0;
}
