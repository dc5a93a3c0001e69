/*
 * Helpers for world tests: they supply content as text, run the app by frames or seconds, find
 * objects by path and compare positions.
 */
#include "support/WorldTest.h"

#include <fmt/core.h>

#include "engine/content/Content.h"
#include "engine/content/Scenes.h"
#include "engine/content/Yaml.h"

namespace Qel {

void WorldTest::Load(const std::string& yaml) { Scenes::Add("inline", ParseYaml(yaml, "inline")); }

void WorldTest::Provide(const std::string& path, const std::string& text) {
  Content::Get().Provide(path, text);
}

void WorldTest::Frames(int count) {
  for (int i = 0; i < count; ++i) app.RunFrame(FRAME);
}

void WorldTest::Wait(float seconds) { Frames(RoundToInt(static_cast<float>(seconds / FRAME))); }

Object& WorldTest::At(std::string_view path) {
  // For "house/door/handle", the root "house" is asked for the child "door/handle". Without a
  // slash the whole path is the root's name. The first root of that name decides, even if others
  // share it.
  const size_t slash = path.find('/');
  for (Object* root : RootObjects()) {
    if (root->Name() != path.substr(0, slash)) continue;
    return slash == path.npos ? *root : root->Child(path.substr(slash + 1));
  }
  throw std::out_of_range(fmt::format("no object \"{}\"", path));
}

testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance) {
  // Compares the straight distance, not each axis; a NaN fails.
  return testing::AssertionResult(Distance(actual, expected) <= tolerance)
         << fmt::format("({}, {}, {}) against ({}, {}, {})", actual.x, actual.y, actual.z,
                        expected.x, expected.y, expected.z);
}

}  // namespace Qel
