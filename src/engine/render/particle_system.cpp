/*
 * Simulates particles on the CPU in one packed array that the renderer reads. Each Simulate step
 * first ages and moves the living particles, then walks the emission clock through delay, bursts
 * and rate, and those call Emit, which has Spawn draw a shape point and start values for each new
 * particle. New particles therefore are not aged until the following step. Emission and life are
 * tracked apart: emitting_ ends with the cycle or Stop, while playing_ lasts until the array is
 * empty too.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/portable_math.h"
#include "engine/render/render_registry.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2.f * glm::pi<float>();
// Floor for the cycle length: with a duration of zero, a looping system would take steps of zero
// length in Simulate and never leave its loop.
constexpr float kMinCycle = 1e-3f;

// Scrambles the seed so that neighbouring serials give unrelated streams. Zero is replaced because
// xorshift maps zero to zero and would return 0 for ever.
std::uint32_t Mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x ? x : 0x9e3779b9U;
}

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// Copies settings only; playback state, random state and the area table keep their defaults. A new
// setting must be added to this list too, or clones silently get its default.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      duration(other.duration),
      looping(other.looping),
      playOnAwake(other.playOnAwake),
      startDelay(other.startDelay),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startRotation(other.startRotation),
      angularVelocity(other.angularVelocity),
      startColor(other.startColor),
      gravity(other.gravity),
      simulationSpace(other.simulationSpace),
      randomSeed(other.randomSeed),
      rateOverTime(other.rateOverTime),
      bursts(other.bursts),
      shape(other.shape),
      colorOverLifetime(other.colorOverLifetime),
      colorAtStart(other.colorAtStart),
      colorAtEnd(other.colorAtEnd),
      sizeOverLifetime(other.sizeOverLifetime),
      sizeAtStart(other.sizeAtStart),
      sizeAtEnd(other.sizeAtEnd),
      renderMode(other.renderMode),
      material(other.material),
      mesh(other.mesh),
      maxParticles_(other.maxParticles_) {
  // A clone starts idle with its own empty buffer.
  particles_.reserve(size_t(maxParticles_));
}

void ParticleSystem::SetMaxParticles(int n) {
  maxParticles_ = std::max(1, n);
  // Cuts from the end of the array, which is not age order, since deaths in Simulate move the last
  // particle forward.
  if (particles_.size() > size_t(maxParticles_)) particles_.resize(size_t(maxParticles_));
  particles_.reserve(size_t(maxParticles_));
}

void ParticleSystem::Awake() {
  // Copies of one template get different streams, the same ones in every run.
  rng_ = Mix(randomSeed * 0x9e3779b9U + std::uint32_t(engineState().serial));
  particles_.reserve(size_t(maxParticles_));
}

void ParticleSystem::OnEnable() {
  RenderRegistry::Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  RenderRegistry::Remove(this);
  Stop(true);
}

void ParticleSystem::Update() { Simulate(Time::Delta()); }

void ParticleSystem::Play() {
  // After Stop() without clear, emitting_ is false while old particles live on, so Play passes
  // this check and begins a new cycle alongside them.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.f;
  delayLeft_ = std::max(0.f, startDelay);
  emitDebt_ = 0.f;
  cycleStart_ = true;
  particles_.reserve(size_t(maxParticles_));
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
  // With particles still alive, playing_ stays true and Simulate clears it once the last one dies.
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

float ParticleSystem::Next01() {
  // xorshift32
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is never
  // reached by rounding.
  return float(rng_ >> 8) * (1.f / 16777216.f);
}

// An even z in [-1, 1] with an even angle spreads points evenly over the sphere; drawing two even
// angles would crowd them at the poles.
Vec3 ParticleSystem::RandomUnit() {
  const float z = 2.f * Next01() - 1.f;
  const float a = kTwoPi * Next01();
  const float r = std::sqrt(std::max(0.f, 1.f - z * z));
  return {r * Cos(a), r * Sin(a), z};
}

void ParticleSystem::SampleShape(Vec3& position, Vec3& direction) {
  switch (shape.type) {
    case ShapeType::Sphere:
    case ShapeType::Hemisphere: {
      direction = RandomUnit();
      if (shape.type == ShapeType::Hemisphere) direction.z = std::abs(direction.z);
      // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a draw
      // of 0.125 gives half the radius, which encloses an eighth of the volume.
      const float r = shape.emitFromShell ? 1.f : std::cbrt(Next01());
      position = direction * (shape.radius * r);
      break;
    }
    case ShapeType::Cone: {
      // The square root does the same for a disc's area. The tilt scales with rho, so particles
      // leave straight along +z at the centre and at the full angle on the rim.
      const float rho = shape.emitFromShell ? 1.f : std::sqrt(Next01());
      const float phi = kTwoPi * Next01();
      const float tilt = glm::radians(std::clamp(shape.angle, 0.f, 90.f)) * rho;
      position = Vec3(Cos(phi), Sin(phi), 0.f) * (shape.radius * rho);
      direction = Vec3(Sin(tilt) * Cos(phi), Sin(tilt) * Sin(phi), Cos(tilt));
      break;
    }
    case ShapeType::Box: {
      position = (Vec3(Next01(), Next01(), Next01()) - Vec3(0.5f)) * shape.boxSize;
      direction = Vec3(0.f, 0.f, 1.f);
      break;
    }
    case ShapeType::Mesh: {
      const Mesh* m = shape.mesh.get();
      if (!m || m->triangleCount() == 0) {
        position = Vec3(0.f);
        direction = RandomUnit();
        break;
      }
      // meshAreas_ holds running sums of triangle areas, so the table is rebuilt only when the
      // mesh, its version or its triangle count differs.
      if (areaMesh_ != m || areaVersion_ != m->version() ||
          meshAreas_.size() != m->triangleCount()) {
        meshAreas_.resize(m->triangleCount());
        float sum = 0.f;
        const auto& idx = m->indices();
        const auto& pos = m->positions();
        for (size_t t = 0; t < m->triangleCount(); ++t) {
          const Vec3 a = pos[idx[3 * t]], b = pos[idx[3 * t + 1]], c = pos[idx[3 * t + 2]];
          sum += 0.5f * glm::length(glm::cross(b - a, c - a));
          meshAreas_[t] = sum;
        }
        areaMesh_ = m;
        areaVersion_ = m->version();
      }
      // Picks triangles in proportion to area: areas 1 and 3 give sums 1 and 4, so a pick of 0.5
      // takes the first and 2 the second. The clamp covers a pick that reaches the total, as when
      // every area is zero.
      const float pick = Next01() * meshAreas_.back();
      const size_t t = std::min(
          size_t(std::upper_bound(meshAreas_.begin(), meshAreas_.end(), pick) - meshAreas_.begin()),
          meshAreas_.size() - 1);
      const auto& idx = m->indices();
      const auto& pos = m->positions();
      const Vec3 a = pos[idx[3 * t]], b = pos[idx[3 * t + 1]], c = pos[idx[3 * t + 2]];
      float u = Next01(), v = Next01();
      // Folds the far half of the parallelogram back onto the triangle, keeping the spread even:
      // (0.8, 0.6) becomes (0.2, 0.4).
      if (u + v > 1.f) {
        u = 1.f - u;
        v = 1.f - v;
      }
      position = a + (b - a) * u + (c - a) * v;
      const Vec3 n = glm::cross(b - a, c - a);
      const float len = glm::length(n);
      direction = len > 1e-12f ? n / len : RandomUnit();
      break;
    }
  }
  if (shape.randomizeDirection > 0.f) {
    const Vec3 mixed = Vec3Lerp(direction, RandomUnit(), std::min(shape.randomizeDirection, 1.f));
    const float len = glm::length(mixed);
    // A random direction nearly opposite the shape's can cancel it out; the unmixed direction is
    // kept then, avoiding a division by almost zero.
    direction = len > 1e-6f ? mixed / len : direction;
  }
}

void ParticleSystem::Spawn(const Mat4& toWorld, const Quat& rotation) {
  Vec3 pos, dir;
  SampleShape(pos, dir);
  Particle p;
  const float speed = Draw(startSpeed);
  if (simulationSpace == SimulationSpace::World) {
    p.position = Vec3(toWorld * Vec4(pos, 1.f));
    // Only the rotation is applied, so the object's scale moves the spawn point but does not
    // change the speed.
    p.velocity = rotation * dir * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  // Keeps age / lifetime in Simulate finite when the range yields zero or less.
  p.lifetime = std::max(1e-4f, Draw(startLifetime));
  p.startSize = Draw(startSize);
  p.rotation = Draw(startRotation);
  p.angularVelocity = Draw(angularVelocity);
  p.startColor = ColorLerp(startColor.a, startColor.b, Next01());
  p.color = colorOverLifetime ? Multiply(p.startColor, colorAtStart) : p.startColor;
  p.size = p.startSize * (sizeOverLifetime ? sizeAtStart : 1.f);
  particles_.push_back(p);
}

void ParticleSystem::Emit(int n) {
  if (n <= 0) return;
  const int room = maxParticles_ - int(particles_.size());
  // Requests beyond the free room are dropped, not postponed.
  n = std::min(n, room);
  if (n <= 0) return;
  const Mat4 toWorld = transform().localToWorldMatrix();
  const Quat rotation = transform().rotation();
  for (int i = 0; i < n; ++i) Spawn(toWorld, rotation);
  // A direct Emit on an idle system counts as playing until its particles die, though emitting_
  // stays false.
  if (!playing_) playing_ = true;
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0.f) dt = 0.f;
  // Age and move what is alive; the dead leave by swapping with the last.
  Vec3 accel = gravity;
  if (simulationSpace == SimulationSpace::Local) {
    // Gravity is a world acceleration: in local space it turns with the object.
    accel = glm::inverse(transform().rotation()) * gravity;
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The index is not advanced, because the particle moved into this slot still has to be aged
      // in this step.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += accel * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    const float t = p.age / p.lifetime;
    p.color = colorOverLifetime ? Multiply(p.startColor, ColorLerp(colorAtStart, colorAtEnd, t))
                                : p.startColor;
    p.size = p.startSize * (sizeOverLifetime ? sizeAtStart + (sizeAtEnd - sizeAtStart) * t : 1.f);
    ++i;
  }

  if (emitting_) {
    float left = dt;
    // Only the time left after the delay counts for emission: a delay of 0.01 s in a 0.016 s frame
    // leaves 0.006 s.
    if (delayLeft_ > 0.f) {
      const float used = std::min(delayLeft_, left);
      delayLeft_ -= used;
      left -= used;
    }
    const float cycle = std::max(duration, kMinCycle);
    // Splits the frame at cycle ends: with duration 1, time_ 0.9 and 0.3 s left, a looping system
    // steps 0.1 to the end, then 0.2 into the next cycle.
    while (emitting_ && delayLeft_ <= 0.f) {
      // Bursts at time 0 need their own pass, since the interval below excludes its start. It
      // comes before the check on left, so they fire even when no time remains.
      if (cycleStart_) {
        cycleStart_ = false;
        for (const Burst& b : bursts)
          if (b.time <= 0.f) Emit(b.count);
      }
      if (left <= 0.f) break;
      // Bursts are taken in (from, to]; one at the very end of the cycle still fires.
      const bool reachesEnd = left >= cycle - time_;
      const float step = reachesEnd ? cycle - time_ : left;
      // Uses cycle itself at the end, since time_ + step could round just below it and miss a
      // burst placed there. Bursts later than the cycle never fire.
      const float from = time_, to = reachesEnd ? cycle : time_ + step;
      for (const Burst& b : bursts)
        if (b.time > from && b.time <= to) Emit(b.count);
      // Carries the fraction between frames: at 10 per second and 0.016 s frames the debt grows by
      // 0.16, so the seventh frame reaches 1.12, emits one and keeps 0.12.
      emitDebt_ += std::max(0.f, rateOverTime) * step;
      const int n = int(emitDebt_);
      emitDebt_ -= float(n);
      Emit(n);
      time_ = to;
      left -= step;
      if (reachesEnd) {
        if (looping) {
          time_ = 0.f;
          cycleStart_ = true;
        } else {
          emitting_ = false;
        }
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

Mat4 ParticleSystem::ParticleToWorldMatrix() const {
  // World-space particles were already transformed in Spawn, so applying the object's matrix again
  // would move them twice.
  return simulationSpace == SimulationSpace::World ? Mat4(1.f) : transform().localToWorldMatrix();
}

}  // namespace engine
