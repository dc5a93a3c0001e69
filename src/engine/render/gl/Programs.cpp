/*
 * Turns shader texts and a set of features into linked GL programs, and keeps the driver's
 * binaries on disk between runs. Programs::Use builds a program only for a key it has not met:
 * SourcesOf puts together both stages, and the constructor tries the cache before it compiles and
 * links. The full source text is the cache key, so a changed shader or feature set leads to
 * another file. A missing cache or a refused binary costs only compiling, while sources that do
 * not compile throw.
 */
#include "engine/render/gl/Programs.h"

#include <cstring>

#include <fmt/core.h>

#include "engine/base/Enum.h"
#include "engine/base/Strings.h"
#include "engine/content/Content.h"
#include "engine/platform/Files.h"
#include "engine/platform/Storage.h"

namespace Qel {
namespace {

constexpr int LONGEST_COMPLAINT = 2048;

// An underscore goes before each capital except at the start: FadesNearEye becomes FADES_NEAR_EYE.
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

// The order matters: #version has to be the first line, and the macros have to stand before the
// texts that can test them. Both stages read the same file and differ in it by VERTEX.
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

ProgramSources Program::SourcesOf(std::string_view file, Features features) {
  return {Source(GL_VERTEX_SHADER, file, features), Source(GL_FRAGMENT_SHADER, file, features)};
}

Program::Program(std::string_view file, const ProgramSources& sources, ProgramCache* cache) {
  // The zero byte marks where the vertex stage ends; without it, text moved from one stage to the
  // other would give the same key.
  const std::string both = sources.vertex + '\0' + sources.fragment;
  if (!cache || !cache->Load(_name, both)) {
    Build(file, sources.vertex, sources.fragment);
    if (cache) cache->Keep(_name, both);
  }

  Use();
  // Linking and loading a binary both reset the uniforms, so the samplers get their units on
  // either path. A sampler that the program lacks has location -1, which GL ignores.
  for (const EnumEntry& unit : EnumEntries<TextureUnit>()) {
    const std::string sampler = ToLower(unit.name.substr(0, 1)).append(unit.name.substr(1));
    glUniform1i(Find(sampler), unit.value);
  }
}

void Program::Build(std::string_view file, const std::string& vertex, const std::string& fragment) {
  AttachStage(GL_VERTEX_SHADER, file, vertex);
  AttachStage(GL_FRAGMENT_SHADER, file, fragment);
  // The hint counts only for a later link, so it has to come before glLinkProgram.
  glProgramParameteri(_name, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(_name);
  GLint isLinked = 0;
  glGetProgramiv(_name, GL_LINK_STATUS, &isLinked);
  if (!isLinked) {
    char complaint[LONGEST_COMPLAINT] = "";
    glGetProgramInfoLog(_name, LONGEST_COMPLAINT, nullptr, complaint);
    FailToBuild(file, complaint);
  }
}

void Program::AttachStage(GLenum stage, std::string_view file, const std::string& source) {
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

// Asks GL once for each name and remembers the answer, -1 included. Locations belong to one link,
// so the first call has to come after the program is built or loaded.
GLint Program::Find(std::string_view uniform) {
  auto found = _uniforms.find(uniform);
  if (found == _uniforms.end()) {
    const std::string name(uniform);
    found = _uniforms.emplace(name, glGetUniformLocation(_name, name.c_str())).first;
  }
  return found->second;
}

std::unique_ptr<ProgramCache> ProgramCache::Open() {
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats <= 0 || !Storage::Exists()) return nullptr;

  const auto name = [](GLenum which) {
    const auto* text = reinterpret_cast<const char*>(glGetString(which));
    return std::string(text ? text : "");
  };
  const std::string folder = Storage::PathOf("shaders");
  const std::string maker = fmt::format("{}\n{}\n{}\nQuelmoor {}\n", name(GL_VENDOR),
                                        name(GL_RENDERER), name(GL_VERSION), QUELMOOR_VERSION);
  const std::string makerFile = folder + "/maker.txt";
  // A missing maker.txt differs too, so a first run also clears the folder. The new one is written
  // after the clearing, so that it never vouches for older binaries.
  if (Files::ReadAll(makerFile) != maker) {
    for (const std::string& file : Files::List(folder)) Files::Remove(folder + "/" + file);
    if (!Files::Replace(makerFile, maker)) return nullptr;
  }
  return std::unique_ptr<ProgramCache>(new ProgramCache(folder));
}

ProgramCache::ProgramCache(std::string folder) : _folder(std::move(folder)) {
  for (const std::string& line : Split(Files::ReadAll(_folder + "/drawn.txt").value_or(""), '\n')) {
    if (!line.empty()) _drawn.insert(line);
  }
}

// A new state rewrites the whole file. The constructor splits it at line ends, so a state must not
// contain one.
void ProgramCache::KeepDrawn(std::string_view state) {
  if (!_drawn.emplace(state).second) return;
  std::string lines;
  for (const std::string& line : _drawn) lines += line + '\n';
  (void)Files::Replace(_folder + "/drawn.txt", lines);
}

std::string ProgramCache::PathOf(std::string_view sources) const {
  uint64_t hash = 14695981039346656037u;  // FNV-1a
  // Without the cast, bytes above 127 would be sign-extended where char is signed, and change the
  // hash.
  for (const char letter : sources) hash = (hash ^ static_cast<uint8_t>(letter)) * 1099511628211u;
  return fmt::format("{}/{:016x}-{}.bin", _folder, hash, sources.size());
}

bool ProgramCache::Load(GLuint program, std::string_view sources) const {
  const std::optional<std::string> kept = Files::ReadAll(PathOf(sources));
  GLenum format = 0;
  if (!kept || kept->size() <= sizeof format) return false;
  std::memcpy(&format, kept->data(), sizeof format);
  glProgramBinary(program, format, kept->data() + sizeof format,
                  static_cast<GLsizei>(kept->size() - sizeof format));
  // A binary that the driver refuses shows up here as not linked, and the caller then builds into
  // the same program.
  GLint isLinked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
  return isLinked != 0;
}

// The file is the format's bytes and then the binary, cut to what the driver really wrote. A
// failure goes unreported, as the next run then just compiles again.
void ProgramCache::Keep(GLuint program, std::string_view sources) const {
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  GLenum format = 0;
  std::string kept(sizeof format + static_cast<size_t>(length), '\0');
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, kept.data() + sizeof format);
  if (written <= 0) return;
  std::memcpy(kept.data(), &format, sizeof format);
  kept.resize(sizeof format + static_cast<size_t>(written));
  (void)Files::Replace(PathOf(sources), kept);
}

Programs::Programs() : _cache(ProgramCache::Open()) {}
Programs::~Programs() = default;

// The program is made only when the key is new; if that throws, nothing is stored and the next
// call tries again. The reference stays good as the map grows, since its nodes do not move.
Program& Programs::Use(std::string_view file, Features features, int copy) {
  Program& program =
      _programs.try_emplace({features.bits, file, copy}, file, features, _cache.get())
          .first->second;
  program.Use();
  return program;
}

}  // namespace Qel
