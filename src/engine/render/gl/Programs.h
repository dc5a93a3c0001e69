// The shaders of content/shaders/, compiled on first use for each set of features.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/gl/Gl.h"

namespace Qel {

/// Each is a macro in the shaders: SoftShadows is SOFT_SHADOWS.
enum class Feature {
  // clang-format off
  ShaderLit, ShaderWater, ShaderSilhouette, ShaderOutline, ShaderGlow, ShaderBlur, ShaderInterface,
  Patterned, PatternGround, PatternChecks, PatternRipples, PatternBricks, PatternPlanks,
  Textured, Glossy, Wind, BlendShape, TwoSided, Clipped,
  Solid, Cutout, FadesInFog, FadesNearEye, Premultiplied, DepthOnly,
  Shadows, SoftShadows, FarShadows, Lamps, LightProbes, Multisampled, Stars,
  SmoothEdges, DepthOfField, MotionBlur, Grading, Grain,
  // clang-format on
};

struct Features {
  Features& Add(Feature feature, bool isWanted = true) {
    bits |= uint64_t{isWanted} << static_cast<int>(feature);
    return *this;
  }
  bool Has(Feature feature) const { return (bits >> static_cast<int>(feature) & 1) != 0; }

  uint64_t bits = 0;
};

class ProgramCache;

struct ProgramSources {
  std::string vertex;
  std::string fragment;
};

class Program {
 public:
  /// What the shader `file` compiles from with these features.
  static ProgramSources SourcesOf(std::string_view file, Features features);

  /// Throws, with the compiler's words, when it does not compile. Given a cache, it is taken from
  /// there when it can be, and kept there once it is built.
  Program(std::string_view file, Features features, ProgramCache* cache = nullptr)
      : Program(file, SourcesOf(file, features), cache) {}
  /// `file` names it in the compiler's words.
  Program(std::string_view file, const ProgramSources& sources, ProgramCache* cache = nullptr);
  Program(const Program&) = delete;
  ~Program() { glDeleteProgram(_name); }

  void Use() const { glUseProgram(_name); }

  // While it is in use. A uniform that these features do not need is passed over.
  void Set(std::string_view uniform, float value) { glUniform1f(Find(uniform), value); }
  void Set(std::string_view uniform, Vec2 value) { glUniform2fv(Find(uniform), 1, &value.x); }
  void Set(std::string_view uniform, Vec4 value) { glUniform4fv(Find(uniform), 1, &value.x); }
  void Set(std::string_view uniform, Color value) { Set(uniform, value.ToVec4()); }
  void Set(std::string_view uniform, const Mat4& value) {
    glUniformMatrix4fv(Find(uniform), 1, GL_FALSE, &value[0].x);
  }

 private:
  void Build(std::string_view file, const std::string& vertex, const std::string& fragment);
  void AttachStage(GLenum stage, std::string_view file, const std::string& source);
  GLint Find(std::string_view uniform);

  GLuint _name = glCreateProgram();
  std::map<std::string, GLint, std::less<>> _uniforms;
};

/// Linked programs as the driver gives them back, in the data folder's "shaders", so that a later
/// run need not compile them again. It holds the driver's and the game's names and versions, and is
/// emptied when either differs.
class ProgramCache {
 public:
  /// Empty when there is no data folder, or when the driver keeps no programs.
  static std::unique_ptr<ProgramCache> Open();

  /// Whether the program was linked from what was kept for these sources.
  bool Load(GLuint program, std::string_view sources) const;
  void Keep(GLuint program, std::string_view sources) const;

  /// Whether a game before drew in this state, a line that names a program and what it was drawn
  /// with: a driver that compiles a program for each state may then have kept what it compiled.
  bool HasDrawn(std::string_view state) const { return _drawn.contains(state); }
  void KeepDrawn(std::string_view state);

 private:
  explicit ProgramCache(std::string folder);
  std::string PathOf(std::string_view sources) const;

  std::string _folder;
  std::set<std::string, std::less<>> _drawn;
};

class Programs {
 public:
  Programs();
  ~Programs();

  /// Puts it in use. `file` is a literal. Each `copy` is a program of its own, built from the
  /// same sources.
  Program& Use(std::string_view file, Features features, int copy = 0);
  /// As the cache has them; nothing is known without one.
  bool HasDrawn(std::string_view state) const { return _cache && _cache->HasDrawn(state); }
  void KeepDrawn(std::string_view state) {
    if (_cache) _cache->KeepDrawn(state);
  }

 private:
  std::unique_ptr<ProgramCache> _cache;
  std::map<std::tuple<uint64_t, std::string_view, int>, Program> _programs;
};

}  // namespace Qel
