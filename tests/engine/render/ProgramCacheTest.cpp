#include <map>

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/app/App.h"
#include "engine/content/Scenes.h"
#include "engine/content/Yaml.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"

namespace Qel {
namespace {

constexpr IVec2 SIZE{48, 32};

/// A game on that data folder, closed again once it has drawn one picture.
Bitmap DrawOnce(const std::string& dataFolder) {
  App app({.dataFolder = dataFolder, .window = {.size = SIZE}});
  Scenes::Add("inline", ParseYaml(R"(
- {name: Eye, tag: MainCamera, at: [0, 0, -5], Camera: {clear: color}}
- {name: Sun, turn: [50, 40, 0], Light: {}}
- {Renderer: {mesh: {sphere: 2}, material: {color: "#c9303a", gloss: 0.5}}}
)",
                                  "inline"));
  app.RunFrame(0.02);
  return Graphics::Capture(SIZE);
}

/// Each file's contents, and when it was written: a program built again is written again.
std::map<std::string, std::string> Kept(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& file : Files::List(folder)) {
    struct stat status {};
    stat((folder + "/" + file).c_str(), &status);
    files[file] = fmt::format("{}.{} ", status.st_mtim.tv_sec, status.st_mtim.tv_nsec) +
                  Files::ReadAll(folder + "/" + file).value_or("");
  }
  return files;
}

// The next game draws with what this one linked, and knows what it drew; what is damaged is linked
// again, and what another driver or game left is thrown away.
TEST(ProgramCache, TheNextGameTakesUpTheProgramsThatThisOneKept) {
  const Files::TemporaryFolder data;
  const std::string folder = data.Path() + "/shaders";
  const Bitmap first = DrawOnce(data.Path());
  const std::map<std::string, std::string> kept = Kept(folder);
  if (kept.size() <= 1) GTEST_SKIP() << "this driver gives no programs back";
  const std::optional<std::string> maker = Files::ReadAll(folder + "/maker.txt");
  ASSERT_TRUE(maker);
  EXPECT_TRUE(kept.contains("drawn.txt")) << "the states that were drawn, kept beside them";

  EXPECT_EQ(DrawOnce(data.Path()).rgba, first.rgba);
  EXPECT_EQ(Kept(folder), kept) << "taken up as they were, and none built again";

  const std::string damaged = std::ranges::find_if(kept, [](const auto& file) {
                                return file.first.ends_with(".bin");
                              })->first;
  ASSERT_TRUE(Files::Replace(folder + "/" + damaged, "not a program"));
  EXPECT_EQ(DrawOnce(data.Path()).rgba, first.rgba);
  EXPECT_EQ(Kept(folder).size(), kept.size());
  EXPECT_GT(Kept(folder)[damaged].size(), 100u) << "built and kept again";

  ASSERT_TRUE(Files::Replace(folder + "/maker.txt", "another driver\n"));
  ASSERT_TRUE(Files::Replace(folder + "/0123.bin", "another driver's program"));
  EXPECT_EQ(DrawOnce(data.Path()).rgba, first.rgba);
  EXPECT_FALSE(Files::Exists(folder + "/0123.bin"));
  EXPECT_EQ(Files::ReadAll(folder + "/maker.txt"), maker);
  EXPECT_EQ(Kept(folder).size(), kept.size());
}

}  // namespace
}  // namespace Qel
