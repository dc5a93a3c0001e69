/*
 * Loads small YAML scenes, templates and assets and checks the objects, components and references
 * that come out of them. Three types made for the test stand in for game code: their Describe
 * functions tie YAML keys to members, and Register makes the components known by name. The fixture
 * provides a tower template that most of the scene tests use, extend or override. Further tests
 * cover the wording and place of error messages, the parser's handling of nulls and anchors, and a
 * settings file that is refused at the start.
 */
#include "engine/base/Color.h"
#include "engine/base/Strings.h"
#include "engine/content/Assets.h"
#include "engine/content/KeyedLoader.h"
#include "engine/content/Yaml.h"
#include "engine/platform/Files.h"
#include "engine/world/SceneEvent.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

// The gap in the values shows that a mood is matched by its name: "cross" gives 5, not the
// position 1.
enum class Mood { Calm, Cross = 5 };

struct Chime {
  static constexpr auto FOLDER = "chimes";
  // The key can be "friend", but the member cannot, because that is a C++ keyword.
  static void Describe(Type<Chime>& type) { type.Field("friend", &Chime::partner); }

  Ref<Object> partner;
};

struct Bell : Component {
  static void Describe(Type<Bell>& type) {
    type.Field("rings", &Bell::rings)
        .Field("mood", &Bell::mood)
        .Field("color", &Bell::color)
        .Field("notes", &Bell::notes)
        .Field("chime", &Bell::chime)
        .Operation("Ring", &Bell::Ring);
  }
  // Reached from YAML through the operation name "Ring", with the number that the event was raised
  // with.
  void Ring(int times) { rings += times; }

  int rings = 0;
  Mood mood = Mood::Calm;
  Color color;
  std::vector<Chime> notes;
  std::shared_ptr<Chime> chime;
};

struct Pull : Bell {
  static void Describe(Type<Pull>& type) {
    type.Extends<Bell>().Field("bell", &Pull::bell, Required).Field("onPulled", &Pull::onPulled);
  }
  // Reads through the reference at once, so the reference and the bell's own fields must be filled
  // in before OnCreate runs.
  void OnCreate() override { ringsAtCreation = bell->rings; }

  Ref<Bell> bell;
  SceneEvent<int> onPulled;
  int ringsAtCreation = 0;
};

struct Authoring : WorldTest {
  Authoring() {
    Register<Bell, Pull>();
    // The Pull on the root finds the bell by its bare name though it lies two levels down. $rings
    // takes the parameter, which is 1 unless the user of the template gives another.
    Provide("templates/tower.yaml", R"(
params: {rings: 1}
Pull: {bell: bell, notes: [{friend: bell}], onPulled: {target: bell, call: Ring}}
children:
  - {name: top, children: [{name: bell, Bell: {rings: $rings, mood: cross}}]})");
  }
};

TEST_F(Authoring, TemplatesExtendAndOverrideDownToAChildsField) {
  Provide("templates/tall.yaml", "{use: Tower, with: {rings: 4}, scale: 2}");
  Load(R"(
- use: tall
  name: t
  override:
    top/bell: {at: [0, 3, 0], Bell: {color: white*0.5/0.25}}
  children: [{name: flag}])");
  const auto& bell = At<Bell>("t/top/bell");
  // The 4 passed by tall has reached the bell, and the override of its color left rings and mood
  // alone.
  EXPECT_EQ(At<Pull>("t").ringsAtCreation, 4);
  EXPECT_EQ(bell.mood, Mood::Cross);
  // The factor 0.5 scales red, green and blue of white, and the part after the slash sets alpha to
  // 0.25.
  EXPECT_EQ(bell.color, (Color{0.5f, 0.5f, 0.5f, 0.25f}));
  // The height of 3 is local and is doubled by the scale that tall gives the root.
  EXPECT_TRUE(Near(bell.GetObject().Position(), {0, 6, 0}));
  // Added children come after those of the template, so flag follows top.
  EXPECT_EQ(At("t/flag").SiblingIndex(), 1);
}

TEST_F(Authoring, ReferencesInACopyLeadToTheCopy) {
  Object& copy = Instantiate(Content::Template("tower"));
  const auto& pull = copy.Require<Pull>();
  Object& bell = copy.Child("top/bell");
  EXPECT_EQ(pull.bell, bell.Get<Bell>());
  EXPECT_EQ(pull.notes.at(0).partner, &bell);

  // Rings the copy's bell from 1 to 3. The template must stay at 1, or later copies would start
  // from the changed number.
  pull.onPulled.Raise(2);
  EXPECT_EQ(pull.bell->rings, 3);
  EXPECT_EQ(Content::Template("tower").Require<Pull>().bell->rings, 1);
}

TEST_F(Authoring, EachUseOfATemplateStartsFromItsFile) {
  Provide("templates/tall.yaml", "{use: tower, scale: 2}");
  Load(R"(
- {use: tall, name: a}
- {use: tall, name: b, override: {top/bell: {Bell: {rings: 5}}}, children: [{name: flag}]}
- {use: tall, name: c, at: [1, 0, 0]})");
  // One use stands before the overridden b and one after it, so a change leaking either way would
  // be seen.
  for (const char* name : {"a", "c"}) {
    EXPECT_EQ(At<Bell>(std::string(name) + "/top/bell").rings, 1) << name;
    EXPECT_EQ(At(name).ChildCount(), 1) << name;
    EXPECT_EQ(At(name).LocalScale(), Vec3(2)) << name;
  }
  EXPECT_EQ(At<Bell>("b/top/bell").rings, 5);
  EXPECT_EQ(At("c").Position(), Vec3(1, 0, 0));

  // Replaces tower but not tall, so a tall remembered with the old tower inside would still bring
  // a Pull and a ring count of 1.
  Provide("templates/tower.yaml", "children: [{name: top, children: [{name: bell, Bell: {}}]}]");
  Load("[{use: tall, name: d}, {use: tall, name: e}, {use: tall, name: f}]");
  EXPECT_EQ(At<Bell>("f/top/bell").rings, 0);
  EXPECT_FALSE(At("f").Get<Pull>());
}

TEST_F(Authoring, RepeatsMakeRowsAndRings) {
  Load(R"(
- {name: "row{n}", at: [0, 1, 0], repeat: {count: 3, step: [0, 0, 2], arch: 1}}
- {name: "ring{n}", repeat: {count: 4, radius: 2}})");
  // The middle one of three stands at the top of the arch, 1 + 1 = 2 high and one step of 2 along
  // z. The last is back at height 1.
  EXPECT_TRUE(Near(At("row2").Position(), {0, 2, 2}));
  EXPECT_TRUE(Near(At("row3").Position(), {0, 1, 4}));
  // Four on a ring lie 90 degrees apart, which puts the second on the x axis at the radius of 2.
  EXPECT_TRUE(Near(At("ring2").Position(), {2, 0, 0}));
}

TEST_F(Authoring, AssetsAreSharedAndTemplatesLoadByKey) {
  Provide("chimes/noon.yaml", "friend: {use: tower}");
  Load("[{name: a, Bell: {chime: noon}}]");
  // Both sides are pointers, so this asks for one shared asset and not for two equal ones. The
  // case of the key does not matter.
  EXPECT_EQ(At<Bell>("a").chime, LoadAsset<Chime>("NOON"));

  const auto load = KeyedLoader::Load("tower");
  // The load is handed out unfinished and completes when a frame has run.
  EXPECT_FALSE(load->isDone);
  Frames();
  EXPECT_TRUE(load->result == LoadAsset<Chime>("noon")->partner);
  EXPECT_FALSE(KeyedLoader::Load("castle"));
}

TEST_F(Authoring, EveryMistakeNamesItsFileAndLine) {
  Provide("templates/snake.yaml", "\nchildren: [{use: snake}]");
  // Each pair holds the YAML and a part of the message it must cause. Some give the place, others
  // the words alone.
  const std::pair<std::string, std::string> cases[] = {
      {"- Bel: {}", "inline:1: unknown component \"Bel\""},
      {"- name: a\n  Bell: {ring: 1}", "inline:2: Bell has no field \"ring\""},
      {"- Bell: 1.5", "inline:1: expected a whole number, found \"1.5\""},
      {"- Bell: {mood: glad}", "expected one of Calm, Cross"},
      {"- Bell: {chime: dusk}", "no file content/chimes/dusk.yaml"},
      {"- at: [1, 2]", "expected a list of 3"},
      {"- pos: 1", "unknown key \"pos\""},
      {"- {at: 1, at: 2}", "given twice"},
      {"- Pull: {}", "Pull needs \"bell\""},
      {"- Pull: {bell: nowhere}", "no object \"nowhere\""},
      {"- {name: b}\n- Pull: {bell: b}", "expected an object with a Bell"},
      {"- {name: b}\n- {name: b}\n- Pull: {bell: b}", "expected a longer path"},
      {"- Pull: {bell: ., onPulled: {target: ., call: Toll}}", "no operation \"Toll\""},
      {"- {use: tower, override: {roof: {}}}", "no child \"roof\""},
      {"- use: castle", "no file content/templates/castle.yaml"},
      {"- use: snake", "templates/snake.yaml:2: content/templates/snake.yaml includes itself"},
      {"- a: [\n- b", "inline:2: "},
      {"- a\nb: 1", "inline:2: "},
      {"- *bell", "no anchor \"bell\""},
  };
  for (const auto& [yaml, complaint] : cases) {
    try {
      Load(yaml);
      ADD_FAILURE() << yaml;
    } catch (const ContentError& error) {
      EXPECT_TRUE(Contains(error.what(), complaint)) << error.what();
    }
  }
}

TEST(Yaml, ReadsNothingAsNullAndAnAliasAsItsAnchor) {
  // Unquoted null, a tilde and an empty value read as nothing, while quotes or the !!str tag make
  // the same word text.
  const Node root = ParseYaml("a: ~\nb: 'null'\nc:\nd: [&x {e: 1}, *x]\nf: !!str null\n", "inline");
  EXPECT_TRUE(root["a"].IsNull());
  EXPECT_EQ(root["b"].Text(), "null");
  EXPECT_TRUE(root["c"].IsNull());
  // Even a value that was left out knows its line, so that an error about it can point there.
  EXPECT_EQ(root["c"].GetPlace().line, 3);
  EXPECT_EQ(root["d"].GetPlace().line, 4);
  EXPECT_EQ(root["d"].Items()[1]["e"].Text(), "1");
  EXPECT_EQ(root["f"].Text(), "null");
}

TEST(SettingsFile, WithAnUnknownKeyStopsTheStart) {
  const Files::TemporaryFolder folder;
  ASSERT_TRUE(Files::Replace(folder.Path() + "/settings.yaml", "application: {identifer: x}"));
  // The key inside application is not a known one, and building the App is enough to throw.
  EXPECT_THROW(App({.dataFolder = folder.Path()}), ContentError);
}

}  // namespace
}  // namespace Qel
