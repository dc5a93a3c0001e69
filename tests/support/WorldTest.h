// The fixture for a few objects: builds them from inline YAML and steps frames on virtual time.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/world/TypeRegistry.h"
#include "support/LogWatch.h"

namespace Qel {

class WorldTest : public testing::Test {
 protected:
  /// One physics step to a frame.
  static constexpr double FRAME = 0.02;

  explicit WorldTest(const AppOptions& options = {}) : app(options) {}

  template <class... Components>
  void Register() {
    (app.Types().Add<Components>(), ...);
  }

  /// Adds a list of objects to the world. Their start hooks wait for the next frame.
  void Load(const std::string& yaml);
  /// Puts a file among the content, such as "templates/crate.yaml".
  void Provide(const std::string& path, const std::string& text);
  void Frames(int count = 1);
  void Wait(float seconds);

  /// By its path from a root, active or not. Throws when it is absent.
  static Object& At(std::string_view path);
  template <class T>
  static T& At(std::string_view path) {
    return At(path).Require<T>();
  }

  App app;
};

/// EXPECT_TRUE(Near(position, {1, 2, 3}))
testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f);

}  // namespace Qel
