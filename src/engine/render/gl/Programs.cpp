#include "engine/render/gl/Programs.h"

#include <fmt/core.h>

#include "engine/base/Enum.h"
#include "engine/base/Strings.h"
#include "engine/content/Content.h"

namespace Qel {
namespace {

constexpr int LONGEST_COMPLAINT = 2048;

std::string MacroName(std::string_view name) {
  std::string macro;
  for (const char letter : name) {
    if (std::isupper(letter) && !macro.empty()) macro += '_';
    macro += static_cast<char>(std::toupper(letter));
  }
  return macro;
}

/// Lines are counted anew, so that the compiler's numbers fit the file.
std::string FileText(std::string_view file) {
  const std::string path = fmt::format("shaders/{}.glsl", file);
  const std::optional<std::string> text = Content::Text(path);
  if (!text) throw ContentError(fmt::format("content/{}: no such file", path));
  return "#line 1\n" + *text;
}

std::string Source(GLenum stage, std::string_view file, Features features) {
  std::string source = "#version 300 es\n";
  if (stage == GL_VERTEX_SHADER) source += "#define VERTEX\n";
  for (const EnumEntry& feature : EnumEntries<Feature>()) {
    if (features.Has(static_cast<Feature>(feature.value))) {
      source += fmt::format("#define {}\n", MacroName(feature.name));
    }
  }
  source += FileText("common");
  if (stage == GL_FRAGMENT_SHADER) {
    source += FileText("lighting");
    if (features.Has(Feature::Patterned)) source += FileText("patterns");
  }
  return source + FileText(file);
}

[[noreturn]] void FailToBuild(std::string_view file, std::string_view complaint) {
  throw std::runtime_error(
      fmt::format("Could not compile content/shaders/{}.glsl: {}", file, Trim(complaint)));
}

}  // namespace

Program::Program(std::string_view file, Features features) {
  AttachStage(GL_VERTEX_SHADER, file, features);
  AttachStage(GL_FRAGMENT_SHADER, file, features);
  glLinkProgram(_name);
  GLint isLinked = 0;
  glGetProgramiv(_name, GL_LINK_STATUS, &isLinked);
  if (!isLinked) {
    char complaint[LONGEST_COMPLAINT] = "";
    glGetProgramInfoLog(_name, LONGEST_COMPLAINT, nullptr, complaint);
    FailToBuild(file, complaint);
  }

  Use();
  for (const EnumEntry& unit : EnumEntries<TextureUnit>()) {
    const std::string sampler = ToLower(unit.name.substr(0, 1)).append(unit.name.substr(1));
    glUniform1i(Find(sampler), unit.value);
  }
}

void Program::AttachStage(GLenum stage, std::string_view file, Features features) {
  const std::string source = Source(stage, file, features);
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  glAttachShader(_name, shader);
  glDeleteShader(shader);  // it stays for as long as the program does

  GLint isCompiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
  if (!isCompiled) {
    char complaint[LONGEST_COMPLAINT] = "";
    glGetShaderInfoLog(shader, LONGEST_COMPLAINT, nullptr, complaint);
    FailToBuild(file, complaint);
  }
}

GLint Program::Find(std::string_view uniform) {
  auto found = _uniforms.find(uniform);
  if (found == _uniforms.end()) {
    const std::string name(uniform);
    found = _uniforms.emplace(name, glGetUniformLocation(_name, name.c_str())).first;
  }
  return found->second;
}

Program& Programs::Use(std::string_view file, Features features) {
  Program& program = _programs.try_emplace({features.bits, file}, file, features).first->second;
  program.Use();
  return program;
}

}  // namespace Qel
