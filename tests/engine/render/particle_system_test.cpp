// Particle effects: emission counts, lifetimes, limits, determinism, world space.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/render_registry.h"
#include "support/frame_time.h"

namespace {

using test_support::kFrameSeconds;

// Steps particle effects through fixed engine frames or direct Simulate calls, then checks how
// many particles live, where they are and how they look. Each test constructs an Engine first,
// because objects are created through free functions and not through that variable, then sets up
// one or two effects and reads their particles back. Time advances by a constant step, so the
// expected counts follow from frame numbers. References to effects are used only while their
// Engine lives.
void RunFrames(engine::Engine& e, int frames) {
  for (int i = 0; i < frames; ++i) e.Frame(kFrameSeconds);
}

// An effect that does not play by itself; the tests play it.
engine::ParticleSystem& MakeEffect() {
  auto& ps = engine::CreateGameObject("effect")->AddComponent<engine::ParticleSystem>();
  ps.playOnAwake = false;
  ps.rateOverTime = 0.f;
  // With a lifetime of one second, a particle's age in seconds is also the fraction of its life
  // that has passed; the colour and size test relies on this.
  ps.startLifetime = 1.f;
  return ps;
}

TEST(ParticleSystemTest, BurstsAndRateEmitTheirCountsAndParticlesDieAtTheirLifetime) {
  engine::Engine e;
  auto& ps = MakeEffect();
  ps.duration = 2.f;
  // At 60 frames a second this is half a particle per frame, so a whole one appears on every
  // second frame: 15 by frame 30 and 25 by frame 50.
  ps.rateOverTime = 30.f;
  ps.bursts = {{0.f, 10}, {0.41f, 5}};
  ps.startLifetime = 0.75f;
  ps.Play();
  e.Frame(kFrameSeconds);  // the time-0 burst and half a particle of rate
  EXPECT_EQ(ps.particleCount(), 10);
  RunFrames(e, 29);  // 0.5 s: the second burst and 15 from the rate
  EXPECT_EQ(ps.particleCount(), 10 + 5 + 15);
  RunFrames(e, 20);  // 0.83 s: the first burst is gone, and the rate particles of
                     // frames 2 and 4, older than 0.75 s
  EXPECT_EQ(ps.particleCount(), 5 + 25 - 2);
  EXPECT_TRUE(ps.isEmitting());
  RunFrames(e, 75);  // past the 2 s cycle: emission ends
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying()) << "the last particles still live";
  // The last rate particle is born at about 2 s and dies at about 2.75 s. Frame 171 is 2.85 s, so
  // none is left and playing ends with it.
  RunFrames(e, 46);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST(ParticleSystemTest, LoopingRepeatsItsBurstsEveryCycle) {
  engine::Engine e;
  auto& ps = MakeEffect();
  ps.duration = 0.5f;
  ps.looping = true;
  ps.startLifetime = 10.f;
  // The second burst sits exactly at the end of the cycle and must still fire before the loop
  // wraps. After 61 frames the first has fired three times and the second twice: 9 + 2 = 11, with
  // none dead thanks to the long lifetime.
  ps.bursts = {{0.f, 3}, {0.5f, 1}};
  ps.Play();
  RunFrames(e, 61);  // two cycles plus the start of a third
  EXPECT_EQ(ps.particleCount(), 3 * 3 + 1 * 2);
  EXPECT_TRUE(ps.isEmitting());
}

TEST(ParticleSystemTest, NeverGrowsPastMaxParticlesNorReallocates) {
  engine::Engine e;
  auto& ps = MakeEffect();
  ps.SetMaxParticles(50);
  ps.looping = true;
  ps.rateOverTime = 1000.f;
  // The burst alone is ten times the limit, so the effect is full from its first frame and later
  // emission has no room.
  ps.bursts = {{0.f, 500}};
  ps.startLifetime = 100.f;
  ps.Play();
  e.Frame(kFrameSeconds);
  // Taken once the effect is full; the same address two seconds later shows that the storage was
  // not reallocated.
  const engine::Particle* data = ps.particles().data();
  RunFrames(e, 120);
  EXPECT_EQ(ps.particleCount(), 50);
  EXPECT_EQ(ps.particles().data(), data);
  ps.Emit(10);
  EXPECT_EQ(ps.particleCount(), 50);
}

struct Snapshot {
  std::vector<engine::Vec3> positions;
  float nextGameRandom;
};

Snapshot RunSeeded(std::uint32_t gameSeed) {
  engine::Engine e(gameSeed);
  auto& ps = MakeEffect();
  ps.startSpeed = {1.f, 4.f};
  ps.startLifetime = {0.5f, 2.f};
  ps.shape.type = engine::ParticleSystem::ShapeType::Cone;
  ps.rateOverTime = 40.f;
  ps.gravity = engine::Vec3(0, -9.81f, 0);
  ps.Play();
  RunFrames(e, 45);
  Snapshot s;
  for (const auto& p : ps.particles()) s.positions.push_back(p.position);
  // Drawn after the effect has run and while its engine still lives, so a number the effect had
  // taken from the game's sequence would shift this value.
  s.nextGameRandom = engine::Random::Value();
  return s;
}

TEST(ParticleSystemTest, IsDeterministicAndLeavesTheGameRandomSequenceAlone) {
  const Snapshot a = RunSeeded(7), b = RunSeeded(7);
  ASSERT_FALSE(a.positions.empty());
  EXPECT_EQ(a.positions, b.positions);

  // A fresh engine with the same seed gives the first number of the sequence. Equality means that
  // 45 frames of particles used none of it.
  engine::Engine e(7);
  EXPECT_EQ(a.nextGameRandom, engine::Random::Value()) << "effects draw from their own stream";
}

TEST(ParticleSystemTest, CopiesOfOneTemplateDrawDifferentStreams) {
  engine::Engine e;
  auto* tmpl = engine::CreateTemplate("fx");
  auto& ps = tmpl->AddComponent<engine::ParticleSystem>();
  ps.rateOverTime = 0.f;
  ps.bursts = {{0.f, 5}};
  ps.startSpeed = {1.f, 10.f};
  auto* a = engine::Instantiate(ps);
  auto* b = engine::Instantiate(ps);
  a->gameObject().SetActive(true);  // both play on becoming active
  b->gameObject().SetActive(true);
  e.Frame(kFrameSeconds);
  ASSERT_EQ(a->particleCount(), 5);
  ASSERT_EQ(b->particleCount(), 5);
  EXPECT_NE(a->particles()[0].position, b->particles()[0].position);
}

TEST(ParticleSystemTest, ColourAndSizeFollowTheLifetime) {
  engine::Engine e;
  auto& ps = MakeEffect();
  ps.startSpeed = 0.f;
  ps.startSize = 2.f;
  ps.startColor = {engine::Color(1, 0, 0, 1), engine::Color(1, 0, 0, 1)};
  ps.colorOverLifetime = true;
  ps.colorAtStart = engine::Color(1, 1, 1, 1);
  ps.colorAtEnd = engine::Color(0, 0, 0, 0);
  ps.sizeOverLifetime = true;
  ps.sizeAtStart = 1.f;
  // After a quarter of the life both ramps stand at 0.75. They multiply the start values: red 1 *
  // 0.75, green 0 * 0.75, size 2 * 0.75 = 1.5.
  ps.sizeAtEnd = 0.f;
  ps.Play();
  ps.Emit(1);
  ps.Simulate(0.25f);
  const auto& p = ps.particles()[0];
  EXPECT_NEAR(p.color.r, 0.75f, 1e-5f);
  EXPECT_NEAR(p.color.g, 0.f, 1e-5f);
  EXPECT_NEAR(p.color.a, 0.75f, 1e-5f);
  EXPECT_NEAR(p.size, 1.5f, 1e-5f);
}

TEST(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  engine::Engine e;
  auto& ps = MakeEffect();
  ps.startSpeed = 0.f;
  // No radius and no speed, so the particle sits exactly on the emitter and its position can be
  // compared without a tolerance.
  ps.shape.radius = 0.f;
  ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  ps.transform().SetPosition(engine::Vec3(5, 0, 0));
  ps.Play();
  ps.Emit(1);
  ps.transform().SetPosition(engine::Vec3(-5, 0, 0));
  ps.Simulate(0.1f);
  EXPECT_EQ(ps.particles()[0].position, engine::Vec3(5, 0, 0));
  // The particles already hold world positions, so drawing must not apply the emitter's transform
  // a second time.
  EXPECT_EQ(ps.ParticleToWorldMatrix(), engine::Mat4(1.f));
}

TEST(ParticleSystemTest, MeshShapeEmitsFromTheSurfaceAlongItsNormals) {
  engine::Engine e;
  auto& ps = MakeEffect();
  ps.shape.type = engine::ParticleSystem::ShapeType::Mesh;
  // The box spans -1 to 1 on each axis, so a point on its surface has 1 as its largest absolute
  // coordinate.
  ps.shape.mesh = engine::MeshBuilder::Box(engine::Vec3(2.f));
  ps.startSpeed = 1.f;
  ps.Play();
  ps.Emit(100);
  for (const auto& p : ps.particles()) {
    const engine::Vec3 a = glm::abs(p.position);
    EXPECT_NEAR(std::max({a.x, a.y, a.z}), 1.f, 1e-5f) << "on a face of the box";
    // On the face x = 1 the normal is (1, 0, 0), so the dot product is the speed times 1. A
    // particle heading inward would make it negative.
    EXPECT_GT(glm::dot(p.velocity, p.position), 0.f) << "leaving outward";
  }
}

TEST(ParticleSystemTest, DeactivatingStopsAndClearsAndPlayOnAwakeReplays) {
  engine::Engine e;
  auto* go = engine::CreateGameObject("fx");
  auto& ps = go->AddComponent<engine::ParticleSystem>();
  ps.bursts = {{0.f, 4}};
  ps.rateOverTime = 0.f;
  e.Frame(kFrameSeconds);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 4);
  EXPECT_EQ(engine::RenderRegistry::ParticleSystems().size(), 1u);
  go->SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(engine::RenderRegistry::ParticleSystems().empty());
  go->SetActive(true);
  ps.Play();  // already playing since activation: no restart, no second burst
  e.Frame(kFrameSeconds);
  EXPECT_EQ(ps.particleCount(), 4);
}

TEST(ParticleSystemTest, StopEndsEmissionButLetsParticlesLive) {
  engine::Engine e;
  auto& ps = MakeEffect();
  ps.looping = true;
  // One particle per frame. The 20 frames of this test last a third of a second, well within the
  // one-second lifetime, so the count can change only through emission or clearing.
  ps.rateOverTime = 60.f;
  ps.Play();
  RunFrames(e, 10);
  const int n = ps.particleCount();
  ps.Stop();
  RunFrames(e, 10);
  EXPECT_EQ(ps.particleCount(), n);
  EXPECT_TRUE(ps.isPlaying());
  ps.Stop(true);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);
}

}  // namespace
