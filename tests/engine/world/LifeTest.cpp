/*
 * Checks the order of component hooks, routines, object trees and scene loads over whole frames.
 * Probe and Runner append a word to one shared trace as they are called, and the tests compare
 * that string after running frames, so an expected string reads as a timeline. Loading puts a
 * scene of its own under the first known scene name, to load it through Scenes. HeldLoading counts
 * the frames a load takes when a least number is set.
 */
#include <fmt/core.h>

#include "engine/content/Content.h"
#include "engine/content/Scenes.h"
#include "engine/model/Mesh.h"
#include "engine/world/World.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

std::string trace;

// Empties the trace as it reads it, so that the next comparison sees only what came later.
std::string TakeTrace() { return std::exchange(trace, ""); }

/// Notes each of its hooks, and lets a test act inside one.
struct Probe : Component {
  // The hook is noted before its action runs, so whatever the action sets off comes after it in
  // the trace. Keep the call last, since an action may destroy this very probe.
  void Note(const std::string& hook) {
    trace += GetObject().Name() + "." + hook + " ";
    if (actions.contains(hook)) actions[hook]();
  }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override { Note("frame"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnAppQuit() override { Note("quit"); }

  std::map<std::string, std::function<void()>> actions;
};

struct EarlyProbe : Probe {
  // A lower order runs first: the trace has b before its parent a in each hook they share.
  static void Describe(Type<EarlyProbe>& type) { type.Order(-1); }
};

struct Runner : Component {
  void OnEarlyFrame() override { trace += isTracing ? "early " : ""; }
  void OnStep() override {
    EXPECT_EQ(Time::Delta(), Time::STEP);
    trace += isTracing ? "step " : "";
  }
  void OnLateFrame() override { trace += isTracing ? "late " : ""; }

  // The word is taken by value because the routine outlives the call that started it. A reference
  // could be gone by the time the wait is over.
  Routine Note(Wait (*wait)(), std::string word) {
    co_await wait();
    trace += word + " ";
  }
  Routine Sleep(float seconds) { co_await Seconds(seconds); }
  // Waits in three ways in turn: on another routine, on real time and on a condition that the test
  // itself makes true.
  Routine SleepTwice() {
    co_await Sleep(0.1f);
    co_await RealSeconds(0.1f);
    co_await Until([this] { return isTracing; });
  }
  // The first wait lets the caller store the handle before the action uses it. An action that
  // stops the routine or destroys its object still returns here, so "on" is noted, but the second
  // wait must not come back. An action that throws skips even "on".
  Routine ActAndGoOn(std::function<void()> action) {
    co_await NextFrame();
    action();
    trace += "on ";
    co_await NextFrame();
    trace += "never ";
  }
  // Puts the action one routine deeper than the one whose handle the test holds, so an end inside
  // must end the outer one too.
  Routine Nest(std::function<void()> action) { co_await ActAndGoOn(action); }

  bool isTracing = false;
};

struct Life : WorldTest {
  Life() { Register<Probe, EarlyProbe, Runner>(); }
};

TEST_F(Life, HooksComeInOrderAndWaitForActivation) {
  Load(R"(
- {name: a, Probe: {}, children: [{name: b, EarlyProbe: {}}]}
- {name: c, active: false, Probe: {enabled: false}})");
  Frames();
  // Nothing comes from c, as even its create hook waits until the object is active.
  EXPECT_EQ(TakeTrace(), "b.create a.create b.enable a.enable b.start a.start b.frame a.frame ");

  At("a").SetActive(false);
  At("c").SetActive(true);
  // The delay outlasts the next frame, so c.destroy shows up only in the last trace. Its probe is
  // disabled, so it is created without being enabled, and later destroyed without a disable.
  Destroy(At("c"), 0.03f);
  Frames();
  EXPECT_EQ(TakeTrace(), "b.disable a.disable c.create ");

  At("a").SetActive(true);
  // Finds the EarlyProbe through its base type. Destroy waits for the end of the frame, so b still
  // gets its frame hook before it is disabled and destroyed.
  Destroy(At<Probe>("a/b"));
  Frames();
  App::Quit();
  Frames();
  // Create and start do not come again when a is activated a second time, and a gets no frame hook
  // once the app has quit.
  EXPECT_EQ(trace, "b.enable a.enable b.frame a.frame c.destroy b.disable b.destroy a.quit ");
}

TEST_F(Life, AHookMayDestroyItsParentOrFail) {
  Load(R"(
- {name: a, children: [{name: b, Probe: {}}, {name: c, Probe: {}}]}
- {name: d, Probe: {}}
- {name: e, Probe: {}})");
  const Ref<Object> parent = At("a"), sameParent = parent, child = At("a/b");
  At<Probe>("a/b").actions["frame"] = [&] { DestroyImmediately(*child); };
  // Runs while b is already being destroyed and takes the parent with it, and so c, whose frame
  // hook was still to come.
  At<Probe>("a/b").actions["destroy"] = [&] { DestroyImmediately(*parent); };
  At<Probe>("d").actions["frame"] = [&] { parent->SetName("gone"); };
  // Brings the start hooks forward, so that the trace can be emptied of everything before the
  // frame under test.
  World::Get().RunStartHooks();
  TakeTrace();

  ExpectError("d (Probe): used an empty Ref<Object>");
  Frames();
  // There is no c.frame, and the error in d's hook does not keep e from its own.
  EXPECT_EQ(trace, "b.frame b.disable b.destroy c.disable c.destroy d.frame e.frame ");
  EXPECT_FALSE(parent);
  // Empty references still tell their objects apart: two to the same gone object are equal, two to
  // different ones are not.
  EXPECT_TRUE(parent == sameParent && parent != child);
}

TEST_F(Life, AFrameRunsItsPhasesInOrderAndPauseStopsSteps) {
  Load("[{name: a, Runner: {}, Probe: {}}]");
  auto& runner = At<Runner>("a");
  Frames();
  runner.isTracing = true;
  // Started in another order than they are due, so the trace shows that the phase a routine waits
  // for decides when it goes on.
  runner.StartRoutine(runner.Note(EndOfFrame, "end"));
  runner.StartRoutine(runner.Note(NextFrame, "routine"));
  runner.StartRoutine(runner.Note(NextStep, "stepped"));
  TakeTrace();
  Frames();
  EXPECT_EQ(TakeTrace(), "early step stepped a.frame routine late end ");

  Time::SetScale(0);
  const float before = Time::Now();
  Frames();
  // With time standing still there are no steps, but the hooks of each frame still run.
  EXPECT_EQ(trace, "early a.frame late ");
  EXPECT_EQ(Time::Now(), before);
}

TEST_F(Life, RoutinesWaitAndDieWithTheObjectNotTheComponent) {
  Load("[{name: a, Runner: {}}]");
  auto& runner = At<Runner>("a");
  const RoutineHandle nested = runner.StartRoutine(runner.SleepTwice());
  runner.SetEnabled(false);
  // Longer than both sleeps together, so that only the wait for isTracing is left. The routine got
  // there with its component disabled.
  Wait(0.3f);
  EXPECT_TRUE(nested.IsRunning());
  runner.isTracing = true;
  Frames();
  EXPECT_FALSE(nested.IsRunning());

  const RoutineHandle sleeper = runner.StartRoutine(runner.Sleep(9));
  At("a").SetActive(false);
  EXPECT_FALSE(sleeper.IsRunning());
  // A routine started on an inactive object is over at once.
  EXPECT_FALSE(runner.StartRoutine(runner.Sleep(9)).IsRunning());
}

TEST_F(Life, ARoutineMayStopItselfFailOrDestroyItsObject) {
  Load("[{name: a, Runner: {}}]");
  auto& runner = At<Runner>("a");
  RoutineHandle self;
  // Destroying the object comes last, since the runner goes with it and the other two need it.
  const std::function<void()> actions[] = {[&] { self.Stop(); },
                                           [] { throw std::runtime_error("tripped"); },
                                           [] { DestroyImmediately(At("a")); }};
  ExpectError("a (Runner): tripped");
  for (const auto& action : actions) {
    self = runner.StartRoutine(runner.Nest(action));
    // Enough frames for the action and for the wait after it, so a routine that wrongly went on
    // would note "never".
    Frames(3);
    EXPECT_FALSE(self.IsRunning());
  }
  // One "on" from the stop and one from the destruction; the throw left none.
  EXPECT_EQ(trace, "on on ");
}

TEST_F(Life, ReparentingKeepsTheWorldPoseAndChildOrderIsStable) {
  Load(R"(
- {name: table, at: [1, 0, 0], turn: 90, scale: 2, children: [{name: x}, {name: y, active: false}]}
- {name: cup, at: [1, 0, -4]})");
  Object& cup = At("cup");
  cup.SetParent(&At("table"));
  // The cup is 4 along -z from the table. The quarter turn makes that the table's x axis, and the
  // scale of 2 halves it to 2.
  EXPECT_TRUE(Near(cup.LocalPosition(), {2, 0, 0}));
  EXPECT_TRUE(Near(cup.WorldScale(), VEC_ONE));
  At("table").Move(VEC_UP);
  EXPECT_TRUE(Near(cup.Position(), {1, 1, -4}));
  EXPECT_THROW(At("table").SetParent(&cup), std::invalid_argument);

  Object& copy = Instantiate(At("table/y"), &At("table"));
  // After x, y and the cup, which was added when it changed parents.
  EXPECT_EQ(copy.SiblingIndex(), 3);
  EXPECT_FALSE(copy.IsActiveSelf());
  EXPECT_EQ(FindObject("table/cup"), &cup);
  EXPECT_EQ(FindObject("y"), nullptr);
}

// A world pose is kept until the object or a parent moves, and is the full product of the poses.
TEST_F(Life, AWorldPoseIsTheProductOfItsParentsAndIsRenewedWhenOneMoves) {
  Load(R"(
- name: a
  at: [1, 2, 3]
  turn: [10, 20, 30]
  scale: [1, 2, 3]
  children:
    - name: b
      at: [-4, 0.5, 2]
      turn: [0, 90, 0]
      scale: 0.5
      children: [{name: c, at: [0.25, 1, -3], turn: [45, 0, 5]}])");
  // Compares exactly rather than nearly, so the kept matrix has to be the very product. Checking c
  // as well shows that a change to a reaches two levels down.
  const auto expectProducts = [](const char* after) {
    for (const char* path : {"a/b", "a/b/c"}) {
      const Object& object = *FindObject(path);
      const Mat4 full =
          object.Parent()->Matrix() *
          PoseMatrix(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
      EXPECT_EQ(object.Matrix(), full) << path << " " << after;
    }
  };
  expectProducts("at first");
  At("a/b").Rotate(Euler(0, 0, 33));
  expectProducts("after a turn");
  At("a").SetLocalScale({2, 2, 1});
  expectProducts("after a scale");
  At("a").Move({0, -7, 0.5f});
  expectProducts("after a move");
}

struct Loading : Life {
  // The member first is set before this body runs, although it is declared below it.
  Loading() { Provide("scenes/" + first + ".yaml", "[{name: new, Probe: {}}]"); }

  const std::string first = Scenes::Names().front();
};

TEST_F(Loading, ReplacesAllButSurvivorsAndTheirDetachedChildren) {
  Load("[{name: old, Probe: {}}, {name: keeper, children: [{name: child}]}]");
  At("keeper").KeepAcrossLoads();
  // Now a root of its own, the child is no longer covered by its parent, yet it must survive the
  // load too.
  At("keeper/child").SetParent(nullptr);
  Referable listener;
  Scenes::OnLoaded.Subscribe(&listener, [] { trace += "loaded "; });
  // Moves the clock past one second, so that the checks below can tell Now(), which runs on, from
  // SinceLoad(), which starts again.
  Wait(1);
  TakeTrace();

  Scenes::Load(first);
  Frames();
  // OnLoaded comes between the enable and start hooks of the new scene.
  EXPECT_EQ(trace, "old.disable old.destroy new.create new.enable loaded new.start new.frame ");
  EXPECT_TRUE(FindObject("child"));
  EXPECT_LT(Time::SinceLoad(), 0.1f);
  EXPECT_GT(Time::Now(), 1);
  EXPECT_FALSE(Scenes::Load("../settings"));
}

TEST_F(Loading, CanBeHeldBackAndAnAdditiveSceneUnloads) {
  const auto load = Scenes::LoadAsync(first, LoadMode::Additive);
  load->allowActivation = false;
  Frames(5);
  // A load held back stops at READY with nothing built, so not even a create hook has run.
  EXPECT_EQ(load->progress, SceneOperation::READY);
  EXPECT_EQ(trace, "");

  load->allowActivation = true;
  Frames();
  EXPECT_TRUE(load->isDone && FindObject("new"));
  Scenes::UnloadAsync(first);
  Frames();
  EXPECT_FALSE(FindObject("new"));
}

/// Holds a mesh, as what a scene draws does.
struct Holder : Component {
  static void Describe(Type<Holder>& type) { type.Field("mesh", &Holder::mesh); }
  std::shared_ptr<const Mesh> mesh;
};

TEST_F(Loading, AnUnseenLoadLetsTheOldSceneGoBeforeItBuilds) {
  Register<Holder>();
  // A box of another size than the old scene's, so the new scene cannot be what keeps the old mesh
  // alive.
  Provide("scenes/" + first + ".yaml", "[{name: new, Holder: {mesh: {box: 2}}}]");
  Load("[{name: old, Probe: {}, Holder: {mesh: {box: 1}}}]");
  Wait(1);
  // Watches the mesh without holding it, so that it expires as soon as the scene lets go.
  const std::weak_ptr<const Mesh> oldMesh = At<Holder>("old").mesh;

  // A load that may be seen keeps the old scene till it is let in.
  const auto seen = Scenes::LoadAsync(first);
  seen->allowActivation = false;
  Frames(3);
  EXPECT_EQ(seen->progress, SceneOperation::READY);
  EXPECT_FALSE(oldMesh.expired());
  seen->allowActivation = true;
  Frames();
  EXPECT_EQ(Scenes::Active().Name(), first);
  Load("[{name: old, Probe: {}, Holder: {mesh: {box: 1}}}]");
  const std::weak_ptr<const Mesh> nextMesh = At<Holder>("old").mesh;
  TakeTrace();

  // One behind the card lets it go on its first frame, and reads nothing till the next, when what
  // the old scene held has been freed.
  const auto unseen = Scenes::LoadUnseen(first);
  unseen->allowActivation = false;
  Frames();
  EXPECT_EQ(TakeTrace(), "old.disable old.destroy ");
  EXPECT_TRUE(nextMesh.expired());
  // Between the two scenes none is active, and the name is empty.
  EXPECT_EQ(Scenes::Active().Name(), "");
  EXPECT_EQ(unseen->progress, 0);
  Frames(2);
  EXPECT_EQ(unseen->progress, SceneOperation::READY);
  unseen->allowActivation = true;
  Frames();
  EXPECT_TRUE(unseen->isDone);
  EXPECT_EQ(Scenes::Active().Name(), first);
  EXPECT_TRUE(FindObject("new"));
  EXPECT_FALSE(FindObject("old"));
}

/// Holds an object, as a field that names a template does.
struct Keeper : Component {
  static void Describe(Type<Keeper>& type) { type.Field("held", &Keeper::held); }
  Ref<Object> held;
};

TEST_F(Loading, TemplatesThatOnlyGoneScenesUseGoAndThoseStillUsedStay) {
  Register<Keeper>();
  for (const char* key : {"alone", "shared", "inner", "unheld", "code"})
    Provide(fmt::format("templates/{}.yaml", key), fmt::format("name: {}", key));
  // Holds inner through a field, so inner is in use only as long as outer is.
  Provide("templates/outer.yaml", "{name: outer, Keeper: {held: {use: inner}}}");
  // Only asks whether the template exists. Content::Template would make it and so spoil the check.
  const auto made = [](const char* key) { return Content::MadeTemplate(key) != nullptr; };
  Provide("scenes/" + first + ".yaml", "[{name: new, Keeper: {held: {use: outer}}}]");
  Load(R"([{name: a, Keeper: {held: {use: alone}}}, {name: b, Keeper: {held: {use: outer}}},
           {name: c, Keeper: {held: {use: shared}}}])");
  Load("[{name: d, Keeper: {held: {use: shared}}}]");
  // Made but kept by nobody, unlike the next one, which the test holds in a Ref.
  Content::Template("unheld");
  const Ref<Object> byCode = Content::Template("code");

  Scenes::Load(first);
  Frames(2);
  EXPECT_FALSE(made("alone") || made("unheld") || made("shared"));
  EXPECT_TRUE(made("outer") && made("inner")) << "the new scene holds outer, and outer inner";
  EXPECT_TRUE(byCode);

  Scenes::UnloadAsync(first);
  // The same scene name now holds nothing, so the next load drops the last use of outer, and with
  // it that of inner.
  Provide("scenes/" + first + ".yaml", "[{name: empty}]");
  Scenes::Load(first);
  Frames(2);
  EXPECT_FALSE(made("outer") || made("inner"));
  EXPECT_TRUE(byCode);
  const Object& again = Content::Template("outer");
  // Compares addresses: the new template must be the one that is now on record.
  EXPECT_EQ(&again, Content::MadeTemplate("outer")) << "made again";
}

/// Loads that are held to a least number of frames, as the script player holds them.
struct HeldLoading : WorldTest {
  static constexpr int FRAMES_PER_LOAD = 8;

  HeldLoading() : WorldTest({.leastFramesPerLoad = FRAMES_PER_LOAD}) { Register<Probe>(); }

  /// The frames until a scene of so many components is in, loaded over frames or at once.
  int FramesToLoad(int components, bool isSpread = true) {
    // Written anew on each call, so that the same scene name can hold another number of
    // components. Doubled braces are fmt's way of writing a single one.
    Provide("scenes/" + first + ".yaml",
            fmt::format("[{{name: new, Probe: {{}}, repeat: {{count: {}}}}}]", components));
    const auto load = isSpread ? Scenes::LoadAsync(first) : Scenes::Load(first);
    int frames = 0;
    // The limit ends the loop if a load never finishes; the count of 100 then fails the test.
    for (; !load->isDone && frames < 100; ++frames) Frames();
    return frames;
  }

  const std::string first = Scenes::Names().front();
};

TEST_F(HeldLoading, TakesAsManyFramesWhateverTheSceneHolds) {
  const int small = FramesToLoad(1);
  EXPECT_EQ(small, FRAMES_PER_LOAD);
  // Several frames' worth of components, but fewer than the load is held for.
  EXPECT_EQ(FramesToLoad(3000), small);
  // A load made at once is not held back and is in after a single frame.
  EXPECT_EQ(FramesToLoad(3000, /*isSpread=*/false), 1);
}

}  // namespace
}  // namespace Qel
