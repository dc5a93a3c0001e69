// The main road's figures, each against its limit: the road from a first launch through Shellbrook
// without drawing, the first frame, the scene loads to their first pictures, what trips between the
// village and the level leave behind, what the road's views ask of the renderer, and the village
// and Shellbrook played and drawn in software, every frame, at two sizes and both qualities. The
// roads through Sandcomb Desert, Frost Hollow, Titan Manor, the hive, the arcade and up the Big
// Climb, from the village, are held to the same bars, and the desert is drawn beside them.
//
// Each part runs in a fresh process of its own: the game keeps state in statics, and memory and the
// time since launch are counted per process.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Short.h"
#include "drive/Driver.h"
#include "drive/Script.h"
#include "engine/base/Log.h"
#include "engine/content/Scenes.h"
#include "engine/platform/Files.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Graphics.h"
#include "game/core/flow/LevelLoader.h"

namespace Qel {
namespace {

// As the play tests take them: Frost Hollow's road counts its stickers from a save that has freed
// Shellbrook's bears and found none, so it starts from there, and the desert's road goes on from
// where Frost Hollow's leaves the bear.
constexpr const char* ROUTE[] = {"first_steps", "tutorial", "to_shellbrook", "shellbrook"};
constexpr const char* FROST_ROUTE[] = {"shellbrook_done", "to_frost_hollow", "frost_hollow"};
constexpr const char* DESERT_ROUTE[] = {"shellbrook_done", "to_frost_hollow", "frost_hollow",
                                        "to_sandcomb",     "sandcomb",        "sandcomb_astral",
                                        "sandcomb_home"};
constexpr const char* MANOR_ROUTE[] = {"to_titan_manor", "titan_manor"};
constexpr const char* HIVE_ROUTE[] = {"hive_save", "to_hive", "hive_areas", "hive_end"};
constexpr const char* ARCADE_ROUTE[] = {"arcade_in", "arcade_tour", "arcade_exit"};
constexpr const char* CLIMB_ROUTE[] = {"climb"};
using Routes = std::span<const char* const>;
// Frames of the road between pictures, or the drawn part takes long.
const int DRAW_EVERY = IsShortRun() ? 100 : 10;
constexpr double REAL_FRAME = 1.0 / 60;  // the game's own frame rate, which loads are paced to
const int TRIPS = Scaled(50, 2);

struct Limit {
  double value;
  bool isUpper;  // or else a lower bound
};

void Row(const std::string& figure, double measured, const std::string& unit, Limit limit) {
  const bool holds = limit.isUpper ? measured < limit.value : measured >= limit.value;
  fmt::print("  {:<40} {:>10.2f} {:<4} {} {:<9.6g} {}\n", figure, measured, unit,
             limit.isUpper ? "under" : "at least", limit.value, holds ? "ok" : "MISSED");
  std::fflush(stdout);
}

void Note(const std::string& text) {
  fmt::print("  {}\n", text);
  std::fflush(stdout);
}

/// A field of /proc/self/status, in megabytes.
double StatusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024;
  }
  return 0;
}

/// Seconds since this process began, on the clock that /proc counts its start on.
double SecondsSinceLaunch() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 22; ++i) fields >> field;  // the 22nd field is the start, in clock ticks
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
         std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// What all threads of this process have used, which a busy machine changes less than it changes
/// the time that passes.
double ProcessorSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
  timespec used{};
  clock_gettime(clock, &used);
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  const auto at =
      values.begin() + static_cast<long>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (const double value : values) sum += value;
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

void FollowRoad(Driver& driver, Routes routes = ROUTE) {
  std::string script;
  // A short run follows the first route alone.
  for (const char* route : routes.first(IsShortRun() ? 1 : routes.size())) {
    std::ifstream file(fmt::format("{}/{}.route", ROUTES_FOLDER, route));
    if (!file) throw std::runtime_error(fmt::format("no route {}", route));
    script += std::string((std::istreambuf_iterator<char>(file)), {}) + "\n";
  }
  std::istringstream lines(script);
  std::ostringstream output;
  RunScript(driver, lines, "road", output);
}

/// In software, with the rasteriser held to as many threads on every machine, so that figures
/// compare.
AppOptions Drawn(IVec2 size = {1280, 720}) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("LP_NUM_THREADS", "8", 1);
  return {.window = {.display = Display::Offscreen, .size = size}};
}

/// The main road must play at least 250 times as fast as real time without drawing; the other roads
/// are held to 50 times, which keeps their runs short.
void Undrawn(Routes routes = ROUTE, const std::string& road = "The road", double fastest = 250) {
  std::vector<double> frames;
  Driver driver;
  std::string reached;  // the peak as each scene's load left it, which tells what raised it
  std::string scene;
  driver.ObserveFrames([&](double seconds) {
    frames.push_back(seconds);
    if (Scenes::Active().Name() == scene || Scenes::Active().Name().empty()) return;
    scene = Scenes::Active().Name();
    reached += fmt::format(" {} {:.1f},", scene, StatusMegabytes("VmHWM"));
  });
  FollowRoad(driver, routes);
  const double wall = Mean(frames) * static_cast<double>(frames.size());
  fmt::print("{} without drawing: {} frames, {:.0f} s of play\n", road, frames.size(),
             static_cast<double>(frames.size()) * Driver::FRAME);
  Row("times faster than real time", static_cast<double>(frames.size()) * Driver::FRAME / wall, "x",
      {fastest, false});
  Row("99th-percentile frame", Percentile(frames, 0.99) * 1000, "ms", {2, true});
  Note(fmt::format("slowest frame {:.2f} ms, mean {:.3f} ms", Percentile(frames, 1) * 1000,
                   Mean(frames) * 1000));
  Row("peak memory", StatusMegabytes("VmHWM"), "MB", {80, true});
  if (!reached.empty()) reached.pop_back();
  Note("the peak on reaching each scene, in MB:" + reached);
}

/// How long a load takes, from the moment the loading card has closed.
struct LoadTime {
  double ready;         // until the bear could play in the new scene, behind the card
  double firstPicture;  // until the new scene's world has first been drawn, as the card opens
};

/// Frames at the game's own pace from the moment the loading card has closed. Without
/// `isWorldShown`, which tells whether the new scene's world has been drawn, the load ends when the
/// scene is ready.
LoadTime TimeToLoad(
    Driver& driver, const std::string& scene, const std::function<void()>& onStart = [] {},
    const std::function<bool()>& isWorldShown = nullptr) {
  driver.WaitUntil("the last load to end", [] { return !LevelLoader::isLoading; });
  LevelLoader::LoadLevel(scene, 0, /*useTransition=*/true, /*saveCoins=*/false);
  driver.WaitUntil("the card to close", [] { return !LevelLoader::isLevelReadyToStart; });
  onStart();
  const double start = WallClock::Monotonic();
  LoadTime time{};
  driver.WaitUntil("scene " + scene, [&] {
    return Scenes::Active().Name() == scene && LevelLoader::isLevelReadyToStart;
  });
  time.ready = WallClock::Monotonic() - start;
  if (isWorldShown) driver.WaitUntil("the first picture of " + scene, isWorldShown);
  time.firstPicture = WallClock::Monotonic() - start;
  return time;
}

/// What the busiest views of the road ask of the renderer, looked at every few frames.
void Views(Routes routes = ROUTE, const std::string& road = "The road") {
  FrameStatistics most;
  std::string busiest, fullest;
  std::map<std::string, FrameStatistics> mostByScene;  // a road passes through several
  int views = 0;
  Driver driver(Drawn());
  driver.ObserveFrames([&](double) {
    if (++views % DRAW_EVERY != 0 || !driver.HasStarted()) return;
    Graphics::SetQuality(Quality::Low);
    Graphics::DrawNow();
    const FrameStatistics drawn = Graphics::Statistics();
    if (drawn.drawCalls > most.drawCalls) busiest = driver.Status();
    if (drawn.triangles > most.triangles) fullest = driver.Status();
    most.drawCalls = std::max(most.drawCalls, drawn.drawCalls);
    most.triangles = std::max(most.triangles, drawn.triangles);
    FrameStatistics& scene = mostByScene[Scenes::Active().Name()];
    scene.drawCalls = std::max(scene.drawCalls, drawn.drawCalls);
    scene.triangles = std::max(scene.triangles, drawn.triangles);
  });
  FollowRoad(driver, routes);
  fmt::print("{} drawn at 1280x720, low quality, on {}: every {}th frame\n", road,
             Graphics::DeviceName(), DRAW_EVERY);
  Row("most draw calls", most.drawCalls, "", {250, true});
  Note("at " + busiest);
  Row("most triangles", most.triangles, "", {150'000, true});
  Note("at " + fullest);
  for (const auto& [scene, drawn] : mostByScene)
    Note(fmt::format("in {}: at most {} draw calls and {} triangles", scene, drawn.drawCalls,
                     drawn.triangles));
}

struct DrawnSetting {
  IVec2 size;
  Quality quality;
  double medianLimit;  // frames a second; 0 where none is asked
  double slowLimit;    // the same, in the slowest 5% of frames
};

/// What a part that starts another hands it.
std::string partArgument;

/// Every frame is played and drawn, and each is timed whole. The bear runs in a wide curve, so that
/// the views change as they do in play. The engine draws the world smaller where a frame would
/// miss its time, unless the part is handed a scale to hold, such as 1 to see what a change of the
/// drawing itself gains.
void DrawnScenes(const DrawnSetting& setting) {
  const int warmUp = Scaled(60, 5), timed = Scaled(200, 10);
  Driver driver(Drawn(setting.size));
  if (!partArgument.empty()) Graphics::PinSceneScale(std::stof(partArgument));
  const char* quality = setting.quality == Quality::Low ? "low" : "high";
  fmt::print("Each frame played and drawn at {}x{}, {} quality, on {}, {} frames after {}\n",
             setting.size.x, setting.size.y, quality, Graphics::DeviceName(), timed, warmUp);
  bool hasStarted = false;
  for (const char* scene : {"hub", "level_1", "level_3"}) {
    if (!hasStarted) {
      driver.StartIn(scene);
      hasStarted = true;
    } else {
      TimeToLoad(driver, scene);
      driver.Wait(1);
    }
    driver.Stick({0.6f, 1});
    std::vector<double> frames, work, ownWork, scales;
    int multisampled = 0;
    for (int i = 0; i < warmUp + timed; ++i) {
      const double start = WallClock::Monotonic(), startWork = ProcessorSeconds();
      const double startOwnWork = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID);
      driver.Frames();
      Graphics::SetQuality(setting.quality);
      Graphics::DrawNow();
      if (i < warmUp) continue;
      frames.push_back(WallClock::Monotonic() - start);
      work.push_back(ProcessorSeconds() - startWork);
      ownWork.push_back(ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID) - startOwnWork);
      scales.push_back(Graphics::SceneScale());
      multisampled += Graphics::IsSceneMultisampled();
    }
    driver.Stick({0, 0});
    const double median = 1 / Percentile(frames, 0.5), slow = 1 / Percentile(frames, 0.95);
    const std::string place = std::string(scene) == "hub"       ? "village"
                              : std::string(scene) == "level_1" ? "Shellbrook"
                                                                : "Sandcomb Desert";
    if (setting.medianLimit > 0) {
      Row(place + ": frames a second", median, "fps", {setting.medianLimit, false});
    } else {
      Note(fmt::format("{}: {:.1f} frames a second", place, median));
    }
    if (setting.slowLimit > 0) {
      Row(place + ": in the slowest 5% of frames", slow, "fps", {setting.slowLimit, false});
    } else {
      Note(fmt::format("{}: {:.1f} frames a second in the slowest 5% of frames", place, slow));
    }
    Note(
        fmt::format("{}: {:.1f} ms of processor time a frame at the median, {:.1f} ms of them on "
                    "the thread that plays",
                    place, Percentile(work, 0.5) * 1000, Percentile(ownWork, 0.5) * 1000));
    Note(fmt::format("{}: the world drawn at {:.2f} of the size, from {:.2f} to {:.2f}{}", place,
                     Percentile(scales, 0.5), Percentile(scales, 0), Percentile(scales, 1),
                     setting.quality != Quality::High
                         ? ""
                         : fmt::format(", multisampled in {} of {} frames", multisampled, timed)));
    const FrameStatistics drawn = Graphics::Statistics();
    Note(fmt::format("{}: the last view took {} draw calls and {} triangles", place,
                     drawn.drawCalls, drawn.triangles));
  }
}

void FirstFrame() {
  Driver driver(Drawn());
  driver.Launch();
  Graphics::DrawNow();
  fmt::print("A launch, drawn on {}\n", Graphics::DeviceName());
  Row("first frame after launch", SecondsSinceLaunch(), "s", {1, true});
}

/// A data folder, and a cache of compiled shaders for the software renderer, that a part and the
/// processes that it starts share.
struct Caches {
  explicit Caches(std::string folder) : path(std::move(folder)) {
    setenv("MESA_SHADER_CACHE_DIR", (path + "/driver").c_str(), 1);
  }
  AppOptions Options() const {
    AppOptions options = Drawn();
    options.dataFolder = path + "/data";
    return options;
  }
  std::string path;
};

/// Runs another part in a process of its own, and says whether it succeeded.
bool RunInChild(const std::string& part, const std::string& argument) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    execl("/proc/self/exe", "bench-road", part.c_str(), argument.c_str(), nullptr);
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// The scenes that the loads part loads in turn, from the village. The game never goes back to the
/// splash, which would start the run over beside itself.
std::vector<std::string> TimedLoads() {
  if (IsShortRun()) return {"level_1"};
  return {"save_select", "intro",   "hub",     "level_1", "hub",
          "level_2",     "level_3", "level_4", "hive",    "hub"};
}

/// Plays a little of each scene that the loads part loads, so that what they draw with is compiled
/// and kept in the folder that it is handed: on the quality that the loads are timed on, for each
/// quality draws with programs of its own.
void Visit() {
  if (partArgument.empty()) throw std::invalid_argument("a visit needs a folder");
  Driver driver(Caches(partArgument).Options());
  driver.StartIn("hub");
  driver.ObserveFrames([](double) {
    Graphics::SetQuality(Quality::Low);
    Graphics::DrawNow();
  });
  for (const std::string& scene : TimedLoads()) {
    TimeToLoad(driver, scene);
    driver.Wait(0.5f);
  }
}

// A load takes as long here as it does in the game: the script player would hold it longer, so that
// the play tests' roads do not depend on how much a scene holds.
AppOptions UnheldLoads(AppOptions options) {
  options.leastFramesPerLoad = 1;
  return options;
}

void TimeLoads(const Caches& caches, const std::string& state) {
  Driver driver(UnheldLoads(caches.Options()));
  double frameStart = WallClock::Monotonic();
  std::vector<double> updates, draws;
  double slowestCard = 0;  // the longest that the card stood still
  std::string shownScene;  // whose world the last picture showed, if it showed any
  driver.ObserveFrames([&](double seconds) {
    Graphics::SetQuality(Quality::Low);
    updates.push_back(seconds);
    const bool showsWorld = !Graphics::IsWorldCovered();
    const double drawStart = WallClock::Monotonic();
    Graphics::DrawNow();
    draws.push_back(WallClock::Monotonic() - drawStart);
    if (!showsWorld) slowestCard = std::max(slowestCard, seconds + draws.back());
    shownScene = showsWorld ? Scenes::Active().Name() : "";
    WallClock::Sleep(frameStart + REAL_FRAME - WallClock::Monotonic());
    frameStart = WallClock::Monotonic();
  });
  driver.StartIn("hub");
  fmt::print(
      "Scene loads at 60 frames a second, each frame drawn on {}, timed from the closed card "
      "to the new scene's first picture, {}\n",
      Graphics::DeviceName(), state);
  for (const std::string& scene : TimedLoads()) {
    const LoadTime time = TimeToLoad(
        driver, scene,
        [&] {
          updates.clear();
          draws.clear();
          slowestCard = 0;
          shownScene.clear();
        },
        [&] { return shownScene == scene; });
    Row(fmt::format("load of {}", scene), time.firstPicture, "s", {0.5, true});
    Note(fmt::format(
        "ready to play after {:.2f} s; {} frames; {:.2f} s of updates, {:.2f} s of drawing, the "
        "slowest update {:.0f} ms, the slowest frame of the card {:.0f} ms, the first picture "
        "{:.0f} ms",
        time.ready, updates.size(), Mean(updates) * static_cast<double>(updates.size()),
        Mean(draws) * static_cast<double>(draws.size()), Percentile(updates, 1) * 1000,
        slowestCard * 1000, draws.empty() ? 0 : draws.back() * 1000));
  }
}

void Loads() {
  const Files::TemporaryFolder folder;
  TimeLoads(Caches(folder.Path()), "with nothing compiled before");
}

/// After another game has been and gone, as when a player plays again.
void LoadsAgain() {
  const Files::TemporaryFolder folder;
  if (!RunInChild("visit", folder.Path())) throw std::runtime_error("the first visit failed");
  TimeLoads(Caches(folder.Path()), "with what an earlier game compiled");
}

void Trips() {
  Driver driver;
  driver.StartIn("hub");
  const auto trip = [&] {
    for (const char* scene : {"level_1", "hub"}) {
      TimeToLoad(driver, scene);
      driver.Wait(0.5f);
    }
  };
  trip();
  const double before = StatusMegabytes("VmRSS");
  for (int i = 0; i < TRIPS; ++i) trip();
  fmt::print("{} trips between the village and Shellbrook, after a first one\n", TRIPS);
  Row("memory they add", StatusMegabytes("VmRSS") - before, "MB", {5, true});
}

// The limits are frames a second: at the smaller size on the lowest quality, what a software
// renderer must reach; on high quality, or larger, what it should.
const std::map<std::string, std::function<void()>> PARTS = {
    {"undrawn", [] { Undrawn(); }},
    {"views", [] { Views(); }},
    {"desert-undrawn", [] { Undrawn(DESERT_ROUTE, "The desert road", 50); }},
    {"desert-views", [] { Views(DESERT_ROUTE, "The desert road"); }},
    {"frost-undrawn", [] { Undrawn(FROST_ROUTE, "The road to Frost Hollow", 50); }},
    {"frost-views", [] { Views(FROST_ROUTE, "The road to Frost Hollow"); }},
    {"manor-undrawn", [] { Undrawn(MANOR_ROUTE, "The road through Titan Manor", 50); }},
    {"manor-views", [] { Views(MANOR_ROUTE, "The road through Titan Manor"); }},
    {"hive-undrawn", [] { Undrawn(HIVE_ROUTE, "The road through the hive", 50); }},
    {"hive-views", [] { Views(HIVE_ROUTE, "The road through the hive"); }},
    {"arcade-undrawn", [] { Undrawn(ARCADE_ROUTE, "The road through the arcade", 50); }},
    {"arcade-views", [] { Views(ARCADE_ROUTE, "The road through the arcade"); }},
    {"climb-undrawn", [] { Undrawn(CLIMB_ROUTE, "The road up the Big Climb", 50); }},
    {"climb-views", [] { Views(CLIMB_ROUTE, "The road up the Big Climb"); }},
    {"drawn-1280x720-low",
     [] {
       DrawnScenes({{1280, 720}, Quality::Low, 0, 60});
     }},
    {"drawn-1920x1080-low",
     [] {
       DrawnScenes({{1920, 1080}, Quality::Low, 0, 40});
     }},
    {"drawn-1280x720-high",
     [] {
       DrawnScenes({{1280, 720}, Quality::High, 30, 0});
     }},
    {"drawn-1920x1080-high",
     [] {
       DrawnScenes({{1920, 1080}, Quality::High, 0, 0});
     }},
    {"launch", FirstFrame},
    {"loads", Loads},
    {"loads-again", LoadsAgain},
    {"visit", Visit},
    {"trips", Trips},
};

int RunPart(const std::string& name, const char* argument) {
  partArgument = argument ? argument : "";
  const auto part = PARTS.find(name);
  if (part == PARTS.end()) {
    std::fprintf(stderr, "no part \"%s\"\n", name.c_str());
    return EXIT_FAILURE;
  }
  Log::SetPrintedLevel(Log::Level::Warning);
  try {
    part->second();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), failure.what());
    return EXIT_FAILURE;
  }
  return Log::ErrorCount() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

std::string MachineLoad() {
  std::ifstream file("/proc/loadavg");
  double minute = 0;
  file >> minute;
  return fmt::format("{:.2f} on {} cores", minute, sysconf(_SC_NPROCESSORS_ONLN));
}

}  // namespace
}  // namespace Qel

/// Without arguments, every part in turn; with one, that part alone.
int main(int argc, char** argv) {
  using namespace Qel;
  if (argc > 1) return RunPart(argv[1], argc > 2 ? argv[2] : nullptr);
  int failures = 0;
  for (const std::string order[] = {"undrawn",
                                    "desert-undrawn",
                                    "frost-undrawn",
                                    "manor-undrawn",
                                    "hive-undrawn",
                                    "arcade-undrawn",
                                    "climb-undrawn",
                                    "launch",
                                    "loads",
                                    "loads-again",
                                    "trips",
                                    "views",
                                    "desert-views",
                                    "frost-views",
                                    "manor-views",
                                    "hive-views",
                                    "arcade-views",
                                    "climb-views",
                                    "drawn-1280x720-low",
                                    "drawn-1920x1080-low",
                                    "drawn-1280x720-high",
                                    "drawn-1920x1080-high"};
       const std::string& part : order) {
    fmt::print("\n[{}] load {}\n", part, MachineLoad());
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      execl("/proc/self/exe", argv[0], part.c_str(), nullptr);
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    failures += !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
