/*
 * Simulates particles on the processor and hands them to the draw list one by one. BeginRun starts
 * a run, and each late frame Advance first moves the living particles and then lets Run emit new
 * ones through Spawn. Particles live in the object's space when isLocal is set and in world space
 * otherwise, so movement, bounds and drawing each convert accordingly. Random picks come from a
 * stream of this file's own, shared by all systems.
 */
#include "engine/render/effects/ParticleSystem.h"

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/effects/EffectDrawing.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr float PREWARM_STEP = 0.1f;
constexpr float SWAY_RATE = 2.5f;  // radians a second
/// An emitter that moves farther in one frame has been put somewhere else, and leaves no streak.
constexpr float LONGEST_STRIDE = 10;

/// Apart from gameplay's stream, so that an effect never changes what happens.
RandomStream chance;

float Pick(Vec2 range) { return chance.Range(range.x, range.y); }

}  // namespace

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
  using Self = ParticleSystem;
  type.Field("rate", &Self::rate)
      .Field("rateOverDistance", &Self::rateOverDistance)
      .Field("burst", &Self::burst)
      .Field("duration", &Self::duration)
      .Field("loops", &Self::loops)
      .Field("playsOnEnable", &Self::playsOnEnable)
      .Field("prewarms", &Self::prewarms)
      .Field("destroysWhenDone", &Self::destroysWhenDone)
      .Field("usesRealTime", &Self::usesRealTime)
      .Field("maxParticles", &Self::maxParticles)
      .Field("shape", &Self::shape)
      .Field("radius", &Self::radius)
      .Field("angle", &Self::angle)
      .Field("box", &Self::box)
      .Field("lifetime", &Self::lifetime)
      .Field("speed", &Self::speed)
      .Field("velocity", &Self::velocity)
      .Field("size", &Self::size)
      .Field("spin", &Self::spin)
      .Field("color", &Self::color)
      .Field("colors", &Self::colors)
      .Field("isLocal", &Self::isLocal)
      .Field("gravity", &Self::gravity)
      .Field("drag", &Self::drag)
      .Field("sway", &Self::sway)
      .Field("sizeOverLife", &Self::sizeOverLife)
      .Field("colorOverLife", &Self::colorOverLife)
      .Field("facing", &Self::facing)
      .Field("stretch", &Self::stretch)
      .Field("texture", &Self::texture)
      .Field("mesh", &Self::mesh)
      .Field("material", &Self::material)
      .Operation("Play", &Self::Play)
      .Operation("Stop", &Self::Stop)
      .Operation("Clear", &Self::Clear)
      .Operation("Emit", &Self::Emit);
}

void ParticleSystem::Play() {
  for (ParticleSystem* system : GetObject().GetAllInChildren<ParticleSystem>()) system->BeginRun();
}

void ParticleSystem::Stop() {
  // Only emission ends; particles already in the air live out their time.
  for (auto* system : GetObject().GetAllInChildren<ParticleSystem>()) system->_isEmitting = false;
}

void ParticleSystem::Clear() {
  for (auto* system : GetObject().GetAllInChildren<ParticleSystem>()) system->_particles.clear();
}

void ParticleSystem::Emit(int count) {
  // Capped by the limit, since Spawn would refuse the rest anyway.
  for (int i = 0; i < std::min(count, maxParticles); ++i) Spawn(VEC_ZERO);
}

void ParticleSystem::OnCreate() {
  if (!material) material = mesh ? Material::Default() : EffectMaterial();
  // Comes after the material is settled, because a texture of the material's own makes the dot
  // unnecessary.
  if (!mesh && !texture && !material->texture) texture = Texture::Load("effects/dot");
}

void ParticleSystem::OnEnable() {
  Drawable::OnEnable();
  if (playsOnEnable) BeginRun();
}

void ParticleSystem::OnDisable() {
  Drawable::OnDisable();
  // Without this, BeginRun would take the system for a running one and refuse to start it when it
  // is enabled again.
  _isEmitting = false;
  _particles.clear();
}

void ParticleSystem::OnLateFrame() {
  if (!IsPlaying() && !destroysWhenDone) return;
  Advance(usesRealTime ? Time::RealDelta() : Time::Delta());
  // A run time of zero means that nothing has run yet, so a system still waiting for Play does not
  // destroy its object.
  if (!destroysWhenDone || IsPlaying() || _runTime == 0) return;
  if (std::ranges::none_of(GetObject().GetAllInChildren<ParticleSystem>(),
                           &ParticleSystem::IsPlaying)) {
    Destroy(GetObject());
  }
}

void ParticleSystem::BeginRun() {
  // A system that is still emitting carries on as it is; Play does not restart it.
  if (_isEmitting || !IsActiveAndEnabled()) return;
  _isEmitting = true;
  // The burst waits for the late frame: whoever starts an effect often places it afterwards.
  _isBurstDue = true;
  _runTime = 0;
  _lastPosition = GetObject().Position();
  // Simulates as long as the longest lifetime, in coarse steps: 0.35 seconds take four of them.
  // The burst then falls in the first step instead of waiting for the late frame.
  for (float time = 0; prewarms && time < lifetime.y; time += PREWARM_STEP) Advance(PREWARM_STEP);
}

void ParticleSystem::Advance(float deltaTime) {
  // Moving comes first, so that new particles are not aged or moved in the step that makes them.
  MoveParticles(deltaTime);
  if (_isEmitting) Run(deltaTime);
}

void ParticleSystem::MoveParticles(float deltaTime) {
  // Local particles need the world's down in their own space, or gravity would tilt with the
  // object.
  const Vec3 down = isLocal ? GetObject().InverseTransformDirection(VEC_DOWN) : VEC_DOWN;
  // Worked out once, as each particle would: the particles' fields could be these for all the
  // compiler knows, so it would read them again for every particle.
  const Vec3 fall = down * gravity * deltaTime;
  // Held at zero because a strong drag over a long frame, such as 3 over 0.5 seconds, would give
  // -0.5 and turn the particles round.
  const float kept = std::max(0.0f, 1 - drag * deltaTime);
  const float swaySpeed = sway;
  for (Particle& particle : _particles) {
    particle.remainingLifetime -= deltaTime;
    particle.velocity += fall;
    particle.velocity *= kept;
    if (swaySpeed == 0) {
      particle.position += particle.velocity * deltaTime;
    } else {
      // The random axis gives each particle its own phase here, and its own direction of sway
      // below.
      const float swing = std::sin(particle.remainingLifetime * SWAY_RATE + particle.axis.y * PI);
      particle.position +=
          (particle.velocity + Horizontal(particle.axis) * swaySpeed * swing) * deltaTime;
    }
    particle.angle += particle.spin * deltaTime;
  }
  std::erase_if(_particles, [](const Particle& each) { return each.remainingLifetime <= 0; });
}

void ParticleSystem::Run(float deltaTime) {
  const Vec3 position = GetObject().Position();
  Vec3 stride = position - std::exchange(_lastPosition, position);
  // The first step has no stride either, since the object may have been placed after the run
  // began.
  if (Length(stride) > LONGEST_STRIDE || _runTime == 0) stride = VEC_ZERO;
  if (std::exchange(_isBurstDue, false)) Emit(burst);

  // Fractions carry over between frames: at 10 a second and 0.016 seconds a frame, 0.16 is owed
  // each time, and the seventh frame makes a particle and keeps 0.12.
  _owed += std::max(rate * deltaTime + rateOverDistance * Length(stride), 0.0f);
  const float count = std::min(std::floor(_owed), static_cast<float>(maxParticles));
  // Takes off the whole part even where the limit cut the count, so that the excess is dropped and
  // not made up later.
  _owed -= std::floor(_owed);
  // Spreads them back along the way travelled, so a fast emitter leaves no clumps: four are placed
  // at 0, 1/4, 1/2 and 3/4 of the stride behind it.
  for (float i = 0; i < count; ++i) Spawn(-stride * (i / count));

  const float before = std::exchange(_runTime, _runTime + deltaTime);
  if (loops) {
    // Due again when a multiple of the duration has been passed: from 1.9 to 2.1 with a duration
    // of 2 goes from 0 to 1. The next step emits it, and passing several multiples at once still
    // gives one burst.
    _isBurstDue = std::floor(before / duration) < std::floor(_runTime / duration);
  } else if (_runTime >= duration || (_runTime > 0 && rate == 0 && rateOverDistance == 0)) {
    // Without any rate there is nothing to wait for after the burst, so the run ends as soon as
    // time has passed.
    _isEmitting = false;
  }
}

// Gives a starting point and direction in the object's space, before any scale or world offset.
Ray ParticleSystem::PickStart() const {
  const Quat around = Euler(0, chance.Range(0.0f, 360.0f), 0);
  switch (shape) {
    case Shape::Sphere: {
      const Vec3 outward = chance.OnUnitSphere();
      // The cube root fills the ball evenly: a pick of 0.125 gives half the radius, which holds an
      // eighth of the volume. A plain pick would crowd the centre.
      return {outward * radius * std::cbrt(chance.Value()), outward};
    }
    case Shape::Cone: {
      // The square root does the same for a disc, where a quarter of the area lies within half the
      // radius.
      const float share = std::sqrt(chance.Value());
      // The lean grows from none at the centre to the full angle at the rim, always outward.
      return {around * VEC_FORWARD * radius * share, around * Euler(angle * share, 0, 0) * VEC_UP};
    }
    case Shape::Ring:
      return {around * VEC_FORWARD * radius, around * Euler(-angle, 0, 0) * VEC_FORWARD};
    case Shape::Box: break;
  }
  return {(Vec3{chance.Value(), chance.Value(), chance.Value()} - 0.5f) * box, VEC_UP};
}

void ParticleSystem::Spawn(Vec3 worldOffset) {
  // When full, the newcomer is dropped and the older particles stay.
  if (Count(_particles) >= maxParticles) return;
  const Ray start = PickStart();
  Particle particle{.position = start.origin,
                    .velocity = start.direction * Pick(speed) + velocity,
                    .startLifetime = Pick(lifetime),
                    .size = Pick(size),
                    .angle = spin == Vec2(0) ? 0 : chance.Range(0.0f, 360.0f),
                    .spin = Pick(spin),
                    .axis = chance.OnUnitSphere(),
                    .color = colors.empty() ? color : color * chance.Pick(colors)};
  particle.remainingLifetime = particle.startLifetime;
  // World particles take on the object's pose and scale once, here, and are not carried along when
  // it moves later. The offset is already in world space, so it is added after the transform.
  if (!isLocal) {
    const Mat4& toWorld = GetObject().Matrix();
    particle.position = Vec3(toWorld * Vec4(particle.position, 1)) + worldOffset;
    particle.velocity = toWorld * Vec4(particle.velocity, 0);
    particle.size *= std::abs(GetObject().WorldScale().x);
  }
  _particles.push_back(particle);
}

Bounds ParticleSystem::WorldBounds() const {
  if (_particles.empty()) return {GetObject().Position(), VEC_ZERO};
  float growth = 1;
  // The highest key stands in for the curve's peak, and never less than 1, so the bounds do not
  // tighten as particles shrink.
  for (const Curve::Key& key : sizeOverLife.keys) growth = std::max(growth, key.value);
  Vec3 min(INFINITE), max(-INFINITE);
  for (const Particle& particle : _particles) {
    // A whole size, not half, leaves room for a turned square, whose corners lie about 0.71 of its
    // size from the centre.
    const Vec3 reach = particle.size * growth + glm::abs(particle.velocity) * stretch;
    min = glm::min(min, particle.position - reach);
    max = glm::max(max, particle.position + reach);
  }
  const Bounds bounds = Bounds::FromCorners(min, max);
  return isLocal ? bounds.Transformed(GetObject().Matrix()) : bounds;
}

Quat ParticleSystem::RotationOf(const Particle& particle, Vec3 worldVelocity,
                                const View& view) const {
  switch (facing) {
    case Facing::Camera: return view.rotation * Euler(0, 0, particle.angle);
    case Facing::Up: return Euler(90, particle.angle, 0);
    case Facing::Motion: {
      // By its own line of sight, or a streak that flies past the camera would have no side to
      // show.
      const Vec3 position =
          isLocal ? GetObject().TransformPoint(particle.position) : particle.position;
      // Velocity becomes the quad's y axis, the one that Draw stretches, and the sight line,
      // flattened against it, decides which way the face turns.
      return LookRotation(ProjectOnPlane(position - view.position, worldVelocity), worldVelocity);
    }
    case Facing::Tumbling: break;
  }
  return AngleAxis(particle.angle, particle.axis);
}

void ParticleSystem::Draw(DrawList& list) {
  const Mat4 toWorld = isLocal ? GetObject().Matrix() : Mat4(1);
  // This is 1 for world particles, whose size took the object's scale in Spawn.
  const float scale = Length(Vec3(toWorld[0]));
  for (const Particle& particle : _particles) {
    // Runs from 0 at birth to 1 at death: with 0.5 of 2 seconds left it is 0.75.
    const float age = InverseLerp(particle.startLifetime, 0, particle.remainingLifetime);
    const Vec3 worldVelocity = toWorld * Vec4(particle.velocity, 0);
    Vec3 extent(particle.size * sizeOverLife.Evaluate(age) * scale);
    if (facing == Facing::Motion) extent.y += Length(worldVelocity) * stretch;
    const Mat4 pose = PoseMatrix(toWorld * Vec4(particle.position, 1),
                                 RotationOf(particle, worldVelocity, list.GetView()), extent);
    const Color tint = particle.color * colorOverLife.Evaluate(age);
    if (mesh) {
      list.AddMesh(mesh, 0, *material, {pose, tint});
    } else {
      list.AddQuads(UnitQuad(pose, tint), *material, texture);
    }
  }
}

}  // namespace Qel
