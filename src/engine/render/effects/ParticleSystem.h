// Many small, short-lived things from one emitter: dust, sparks, splashes, snow. Each is a picture
// or a copy of a mesh. docs/effects.md lists what content can set.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/render/Drawable.h"

namespace Qel {

class Texture;
struct Material;
struct Mesh;
struct View;

struct Particle {
  Vec3 position;  // in the world, or in the object's space when the system `isLocal`
  Vec3 velocity;
  float remainingLifetime = 0;
  float startLifetime = 0;
  float size = 0;
  float angle = 0;
  float spin = 0;
  Vec3 axis;  // of its tumbling and swaying
  Color color;
};

class ParticleSystem : public Drawable {
 public:
  /// Where particles begin, and which way they leave.
  enum class Shape {
    Sphere,  // anywhere within `radius`, outward
    Cone,    // from a disc of `radius`, within `angle` of +y
    Ring,    // from a level circle of `radius`, outward and `angle` above it
    Box,     // anywhere within `box`, along +y
  };
  enum class Facing { Camera, Up, Motion, Tumbling };

  static void Describe(Type<ParticleSystem>& type);

  // These reach the systems below this one too.

  /// Begins a run, unless one is going on.
  void Play();
  /// Ends the run. The particles that are alive live on.
  void Stop();
  void Clear();

  /// Adds particles at once, during a run or not.
  void Emit(int count);
  bool IsEmitting() const { return _isEmitting; }
  /// Until the run is over and its last particle gone.
  bool IsPlaying() const { return _isEmitting || !_particles.empty(); }
  /// To read and to change. One whose remaining lifetime is set to 0 goes in the next frame.
  std::vector<Particle>& Particles() { return _particles; }

  Bounds WorldBounds() const override;
  void Draw(DrawList& list) override;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

  // A run.
  float rate = 0;              // particles a second
  float rateOverDistance = 0;  // particles for each unit moved
  int burst = 0;               // particles at the start of the run, and of each loop
  float duration = 1;
  bool loops = true;
  bool playsOnEnable = true;
  bool prewarms = false;          // begins as if it had been running for a lifetime
  bool destroysWhenDone = false;  // its object, once the systems below it are done too
  bool usesRealTime = false;
  int maxParticles = 500;

  // A particle's start. A Vec2 is a range to draw from.
  Shape shape = Shape::Sphere;
  float radius = 0;
  float angle = 25;
  Vec3 box = VEC_ONE;
  Vec2 lifetime{1, 1};
  Vec2 speed{1, 1};
  Vec3 velocity = VEC_ZERO;  // added, in the object's directions
  Vec2 size{0.3f, 0.3f};
  Vec2 spin{0, 0};  // degrees a second; with any, it also begins at a random angle
  Color color;
  std::vector<Color> colors;  // one of them tints each particle

  // Its life, which curves see as 0..1.
  bool isLocal = false;  // moves with the object
  float gravity = 0;     // units a second squared, downward
  float drag = 0;
  float sway = 0;  // speed of a drift from side to side
  Curve sizeOverLife{{{.value = 1}}};
  Gradient colorOverLife;

  // Its look.
  Facing facing = Facing::Camera;
  float stretch = 0.1f;  // facing its motion, it is longer by the way it covers in this time
  std::shared_ptr<Texture> texture;
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;

 private:
  void BeginRun();
  void Advance(float deltaTime);
  void MoveParticles(float deltaTime);
  void Run(float deltaTime);
  void Spawn(Vec3 worldOffset);
  /// A place and a direction, in the object's space.
  Ray PickStart() const;
  Quat RotationOf(const Particle& particle, Vec3 worldVelocity, const View& view) const;

  std::vector<Particle> _particles;
  bool _isEmitting = false;
  bool _isBurstDue = false;
  float _runTime = 0;
  float _owed = 0;  // the fraction of a particle that the rates have built up
  Vec3 _lastPosition;
};

}  // namespace Qel
