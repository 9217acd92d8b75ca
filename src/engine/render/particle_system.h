#pragma once
// A particle effect simulated by the engine: emission by rate and bursts from a shape,
// start ranges, gravity, colour and size over lifetime, drawn as camera-facing
// billboards or as meshes with a material. Particles advance in Update by the frame
// time; the live array is kept in a buffer of maxParticles made up front, so playing
// allocates nothing per frame.
//
// Random draws come from the system's own small generator (seeded from randomSeed and
// the component's creation order), never from engine::Random: effects do not change the
// game's random sequence, and a run stays reproducible.
//
// Playing: Play() starts a cycle of `duration` seconds (repeated when looping);
// isPlaying() stays true until emission has ended and the last particle has died. An
// object that becomes active with playOnAwake set plays; deactivating stops and clears.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct Range {
    float min = 0.f, max = 0.f;
    Range() = default;
    Range(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a range
    Range(float lo, float hi) : min(lo), max(hi) {}
  };
  struct ColorRange {
    Color a, b;  // a start colour is drawn between the two
  };
  struct Burst {
    float time = 0.f;  // seconds into the cycle
    int count = 0;
  };
  enum class ShapeType { Sphere, Hemisphere, Cone, Box, Mesh };
  struct Shape {
    ShapeType type = ShapeType::Sphere;
    float radius = 0.5f;               // sphere, hemisphere, cone base
    float angle = 25.f;                // cone opening, degrees from its axis (+z)
    Vec3 boxSize{1.f};                 // box; particles leave along +z
    bool emitFromShell = false;        // on the surface instead of inside
    float randomizeDirection = 0.f;    // 0 = the shape's direction .. 1 = any direction
    std::shared_ptr<const Mesh> mesh;  // mesh: from its surface, along the face normals
  };
  enum class SimulationSpace { Local, World };
  enum class RenderMode { Billboard, Mesh };

  // --- main
  float duration = 1.f;
  bool looping = false;
  bool playOnAwake = true;
  float startDelay = 0.f;
  Range startLifetime{1.f};
  Range startSpeed{5.f};
  Range startSize{1.f};
  Range startRotation{0.f};  // degrees
  Range angularVelocity{0.f};
  ColorRange startColor{Color::White(), Color::White()};
  Vec3 gravity{0.f};  // acceleration in world units per second²
  SimulationSpace simulationSpace = SimulationSpace::Local;
  std::uint32_t randomSeed = 1;

  // --- emission
  float rateOverTime = 10.f;  // particles per second while emitting
  std::vector<Burst> bursts;
  Shape shape;

  // --- over lifetime
  bool colorOverLifetime = false;
  Color colorAtStart = Color::White();
  Color colorAtEnd = Color(1.f, 1.f, 1.f, 0.f);
  bool sizeOverLifetime = false;
  float sizeAtStart = 1.f;
  float sizeAtEnd = 0.f;

  // --- look
  RenderMode renderMode = RenderMode::Billboard;
  std::shared_ptr<Material> material;
  std::shared_ptr<Mesh> mesh;  // the particle shape in RenderMode::Mesh

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);

  int maxParticles() const { return maxParticles_; }
  // Makes the buffer for n particles (at least 1); live particles past n are dropped.
  void SetMaxParticles(int n);

  void Play();  // no effect while already emitting
  // Ends emission; existing particles live on unless `clear`.
  void Stop(bool clear = false);
  void Clear();  // removes every live particle
  // Spawns up to n particles now (never past maxParticles).
  void Emit(int n);
  // Advances by dt seconds; Update calls it with the frame time.
  void Simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  float time() const { return time_; }  // seconds into the current cycle
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Maps particle positions to world space: the object's transform in local
  // simulation, identity in world simulation.
  Mat4 ParticleToWorldMatrix() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float Next01();  // [0, 1)
  float Draw(const Range& r) { return r.min + (r.max - r.min) * Next01(); }
  Vec3 RandomUnit();
  void Spawn(const Mat4& toWorld, const Quat& rotation);
  void SampleShape(Vec3& position, Vec3& direction);

  std::vector<Particle> particles_;
  int maxParticles_ = 1000;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.f;
  float delayLeft_ = 0.f;
  float emitDebt_ = 0.f;
  bool cycleStart_ = false;  // the bursts at time 0 are still due
  std::uint32_t rng_ = 1;
  // Area table of the shape mesh, rebuilt when the mesh or its version changes.
  std::vector<float> meshAreas_;
  const Mesh* areaMesh_ = nullptr;
  std::uint64_t areaVersion_ = 0;
};

}  // namespace engine
