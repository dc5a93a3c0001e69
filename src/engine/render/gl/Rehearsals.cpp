#include "engine/render/gl/Rehearsals.h"

#include <cstring>
#include <map>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/render/gl/GpuAssets.h"
#include "engine/render/gl/ViewUniforms.h"

namespace Qel {
namespace {

constexpr int STAND_IN_SIDE = 4;  // pixels; one less for a side that is no power of two

// One triangle that covers the whole view: its long side runs from (3, -1) to (-1, 3) and passes
// through the corner (1, 1).
Mesh Triangle(bool hasBlendShape) {
  Mesh mesh;
  for (const Vec3& corner : {Vec3(-1, -1, 0), Vec3(3, -1, 0), Vec3(-1, 3, 0)}) {
    mesh.vertices.push_back({corner, {0, 0, -1}, Vec2(corner), COLOR_WHITE});
  }
  mesh.indices = {0, 1, 2};
  if (hasBlendShape) mesh.blendShape.resize(mesh.vertices.size());
  return mesh;
}

/// A framebuffer of each shape that is asked for.
struct StandInTarget {
  GlFramebuffer framebuffer;
  GlTexture color, depth;
  GlRenderbuffer colorSamples, depthSamples;
};

// Gives the attachment its storage, which a texture can take only once, so this runs only when a
// target is new. A kind of GL_NONE attaches nothing. The texture path binds to the Scratch unit
// and leaves it so.
void Attach(GLenum point, GLint kind, GLenum format, int samples, GLuint texture,
            GLuint renderbuffer) {
  if (kind == GL_RENDERBUFFER) {
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, STAND_IN_SIDE,
                                     STAND_IN_SIDE);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, point, GL_RENDERBUFFER, renderbuffer);
  } else if (kind == GL_TEXTURE) {
    BindTexture(TextureUnit::Scratch, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, STAND_IN_SIDE, STAND_IN_SIDE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, texture, 0);
  }
}

/// What a thread draws with: stand-ins of the shapes that it is asked for, which look like the
/// playing thread's own to the driver.
class Stage {
 public:
  // The view's bytes are all zero: they only give the uniform block a buffer of its full size to
  // read from.
  Stage() : _plain(Triangle(false)), _shaped(Triangle(true)) {
    Upload(GL_ARRAY_BUFFER, _instances, std::vector{Instance(Mat4(1), COLOR_WHITE)},
           GL_STATIC_DRAW);
    Upload(GL_UNIFORM_BUFFER, _view, std::vector<uint8_t>(sizeof(ViewUniforms)), GL_STATIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, _view);
  }

  /// Returns the state as the draw found it.
  std::optional<Rehearsal::State> Make(const Rehearsal& rehearsal) {
    const Rehearsal::State& state = rehearsal.state;
    // Made afresh each time and let go at once, with what the driver compiled for it here: each is
    // asked for once, and what the driver keeps of it is on disk.
    const Program program(rehearsal.file, rehearsal.sources);
    program.Use();
    // The target comes before the textures, because making a new one changes what the Scratch unit
    // holds.
    BindTarget(state.target);
    for (int unit = 0; unit < Rehearsal::TEXTURE_UNITS; ++unit) {
      // Unbound first, so that a texture from the rehearsal before is not read back as part of
      // this one.
      BindTexture(static_cast<TextureUnit>(unit), 0);
      if (state.textures[unit]) BindStandIn(static_cast<TextureUnit>(unit), *state.textures[unit]);
    }
    rehearsal.ApplySwitches();
    (state.hasBlendShape ? _shaped : _plain).Draw({0, 3}, _instances, 0, 1);
    // Read back from this context, so that the outcome tells which state was really made and can
    // be compared with the one asked for.
    const std::optional<Rehearsal> made = Rehearsal::Read(rehearsal.file, {}, state.hasBlendShape);
    glFinish();
    if (!made) return std::nullopt;
    return made->state;
  }

 private:
  // A shape met before only needs its framebuffer bound again, since attachments and draw buffers
  // are kept in the framebuffer.
  void BindTarget(const TargetShape& shape) {
    const auto [found, isNew] = _targets.try_emplace(shape);
    StandInTarget& target = found->second;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, STAND_IN_SIDE, STAND_IN_SIDE);
    if (!isNew) return;
    Attach(GL_COLOR_ATTACHMENT0, shape.colorKind, GL_RGBA8, shape.samples, target.color,
           target.colorSamples);
    Attach(GL_DEPTH_ATTACHMENT, shape.depthKind,
           shape.depthBits == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, shape.samples,
           target.depth, target.depthSamples);
    if (shape.colorKind == GL_NONE) {
      const GLenum none = GL_NONE;
      glDrawBuffers(1, &none);
    }
  }

  void BindStandIn(TextureUnit unit, const TextureShape& shape) {
    const auto [found, isNew] = _textures.try_emplace(shape);
    BindTexture(unit, found->second);
    if (!isNew) return;
    const int width = STAND_IN_SIDE - (shape.isPowerOfTwoWide ? 0 : 1);
    const int height = STAND_IN_SIDE - (shape.isPowerOfTwoHigh ? 0 : 1);
    // A width of 4 gives 3 levels (4, 2, 1) and a width of 3 gives 2 (3, 1): more than one either
    // way, which is what ShapeOfBound looks for.
    const int levels = shape.hasMipmaps ? std::bit_width(static_cast<unsigned>(width)) : 1;
    if (shape.isImmutable) {
      glTexStorage2D(GL_TEXTURE_2D, levels, shape.format, width, height);
    } else if (shape.format == GL_RGBA8) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
      if (shape.hasMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    } else {
      // GL ES accepts only certain types for each depth format; these fit 16 and 24 bits.
      const bool isShort = shape.format == GL_DEPTH_COMPONENT16;
      glTexImage2D(GL_TEXTURE_2D, 0, shape.format, width, height, 0, GL_DEPTH_COMPONENT,
                   isShort ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, shape.shrinking);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, shape.growing);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, shape.wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, shape.wrapT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, shape.compareMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, shape.compareFunction);
  }

  GpuMesh _plain, _shaped;
  GlBuffer _instances, _view;
  std::map<TargetShape, StandInTarget> _targets;
  std::map<TextureShape, GlTexture> _textures;
};

// Compares whole words, so a longer name that merely begins with the word does not count. In "a
// bc", the first pass cuts off "a" and its space, and the second finds "bc". Null counts as an
// empty list.
bool HasWord(const char* words, std::string_view word) {
  for (std::string_view rest = words ? words : ""; !rest.empty();) {
    const size_t end = std::min(rest.find(' '), rest.size());
    if (rest.substr(0, end) == word) return true;
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return false;
}

}  // namespace

// Needs a current context on the calling thread, whose renderer the threads later compare with
// their own. Returns null when the display, an extension or every context is lacking.
std::unique_ptr<Rehearsals> Rehearsals::Start(int threads) {
  const auto* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!device ||
      !HasWord(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) {
    return nullptr;
  }
  const auto displayOf = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  // A display of no window system, whose contexts draw only into framebuffers of their own.
  EGLDisplay display = displayOf
                           ? displayOf(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                           : EGL_NO_DISPLAY;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return nullptr;
  const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
  if (!HasWord(extensions, "EGL_KHR_no_config_context") ||
      !HasWord(extensions, "EGL_KHR_surfaceless_context") || !eglBindAPI(EGL_OPENGL_ES_API)) {
    eglTerminate(display);
    return nullptr;
  }

  // Half the threads, but at least one: 4 gives 2, and 1 gives 1 rather than 0. From here on the
  // object owns the display, and its destructor ends it even when no thread starts.
  std::unique_ptr<Rehearsals> rehearsals(new Rehearsals(display, device, std::max(threads / 2, 1)));
  constexpr EGLint VERSION[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                EGL_NONE};
  for (int i = 0; i < threads; ++i) {
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, VERSION);
    // Fewer threads than asked for will do, as long as there is one.
    if (context == EGL_NO_CONTEXT) break;
    rehearsals->_threads.emplace_back(&Rehearsals::Work, rehearsals.get(), context);
  }
  if (rehearsals->_threads.empty()) return nullptr;
  return rehearsals;
}

Rehearsals::~Rehearsals() {
  {
    // Set under the lock, or a thread that has just checked the flag but does not sleep yet would
    // miss the wake-up and never be joined. Jobs still queued are dropped without being marked
    // done.
    const std::lock_guard lock(_mutex);
    _isStopping = true;
  }
  _wakeUp.notify_all();
  for (std::thread& thread : _threads) thread.join();
  // Only after the joins, because each thread still destroys its context on this display.
  eglTerminate(_display);
}

std::shared_ptr<const Rehearsals::Outcome> Rehearsals::Rehearse(Rehearsal rehearsal) {
  auto outcome = std::make_shared<Outcome>();
  {
    const std::lock_guard lock(_mutex);
    _jobs.push_back({std::move(rehearsal), outcome});
  }
  _wakeUp.notify_one();
  return outcome;
}

// Nobody is handed this outcome, but Work writes to one for every job, so it has to exist.
void Rehearsals::Foresee(Rehearsal rehearsal) {
  {
    const std::lock_guard lock(_mutex);
    _foreseen.push_back({std::move(rehearsal), std::make_shared<Outcome>()});
  }
  _wakeUp.notify_one();
}

// Jobs that were asked for go first. Foreseen ones are taken only while fewer than _mostForeseeing
// are in hand, which leaves other threads free for what is urgent. Returns nothing once stopping.
std::optional<Rehearsals::Job> Rehearsals::Take() {
  std::unique_lock lock(_mutex);
  const auto mayForesee = [&] { return !_foreseen.empty() && _foreseeing < _mostForeseeing; };
  _wakeUp.wait(lock, [&] { return _isStopping || !_jobs.empty() || mayForesee(); });
  if (_isStopping) return std::nullopt;
  const bool isForeseen = _jobs.empty();
  std::deque<Job>& from = isForeseen ? _foreseen : _jobs;
  Job job = std::move(from.front());
  from.pop_front();
  job.isForeseen = isForeseen;
  _foreseeing += isForeseen ? 1 : 0;
  return job;
}

// Has to follow every job taken, or the count of foreseen ones stays up and Take holds back the
// rest. The wake-up is for a thread that slept because the limit was reached.
void Rehearsals::Finish(const Job& job) {
  if (!job.isForeseen) return;
  {
    const std::lock_guard lock(_mutex);
    --_foreseeing;
  }
  _wakeUp.notify_one();
}

// The API is bound again because EGL keeps that choice for each thread. Without a Stage the loop
// still runs, so that whoever waits for an outcome sees it done.
void Rehearsals::Work(void* context) {
  const bool isCurrent = eglBindAPI(EGL_OPENGL_ES_API) &&
                         eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
  const auto* device = isCurrent ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : "";
  {
    // Another driver's compiling would not serve: what is asked is then only marked done.
    std::optional<Stage> stage;
    if (device && _device == device) stage.emplace();
    while (std::optional<Job> job = Take()) {
      if (stage) {
        try {
          job->outcome->madeIn = stage->Make(job->rehearsal);
        } catch (const std::exception&) {
          // The playing thread meets the same complaint when it draws, and tells it.
        }
      }
      // The release order makes madeIn visible to a thread that reads the flag as true with
      // acquire order. It is set after a failure too, with madeIn left as it was.
      job->outcome->isDone.store(true, std::memory_order_release);
      Finish(*job);
    }
  }
  // The Stage is gone by now: its GL objects have to be deleted while the context is still
  // current.
  if (isCurrent) eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(_display, context);
}

}  // namespace Qel
