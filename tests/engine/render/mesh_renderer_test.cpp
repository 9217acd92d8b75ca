// Mesh renderers: world bounds, shared and own materials, the render registry.
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_registry.h"
#include "engine/render/text_label.h"

namespace {

using engine::Vec3;

// Builds small scenes inside a local Engine and checks what mesh renderers report: their world
// bounds, the material they draw with and their place in the render registry. A renderer takes its
// shape from the MeshFilter on the same object and its placement from the chain of transforms.
// Calling material() switches it to a copy of its own, and SetSharedMaterial switches it back. The
// registry lists start afresh with each Engine, so tests that create objects make an Engine first.
void ExpectVecNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

engine::GameObject* MakeBox(const char* name, Vec3 size, engine::Transform* parent = nullptr) {
  auto* go = engine::CreateGameObject(name, parent);
  go->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Box(size));
  go->AddComponent<engine::MeshRenderer>();
  return go;
}

TEST(MeshRendererTest, BoundsFollowTheTransformChain) {
  engine::Engine e;
  auto* parent = engine::CreateGameObject("parent");
  parent->transform().SetLocalPosition(Vec3(10, 0, 0));
  parent->transform().SetLocalScale(Vec3(2.f));
  auto* box = MakeBox("box", Vec3(1, 2, 4), &parent->transform());
  box->transform().SetLocalPosition(Vec3(0, 1, 0));
  // A quarter turn about y swaps the x and z extents.
  box->transform().SetLocalEulerAngles(Vec3(0, 90, 0));
  const auto b = box->GetComponent<engine::MeshRenderer>()->bounds();
  // The parent doubles the child's offset (0, 1, 0) to (0, 2, 0) and then adds (10, 0, 0).
  ExpectVecNear(b.center, Vec3(10, 2, 0));
  // The turn makes (1, 2, 4) into (4, 2, 1), and the parent's scale doubles that.
  ExpectVecNear(b.size, Vec3(8, 4, 2));

  // 45 degrees about z: a unit square's box grows to the diagonal.
  box->transform().SetLocalEulerAngles(Vec3(0, 0, 45));
  // The mesh is replaced directly on the filter, and the next bounds() call has to reflect it.
  box->GetComponent<engine::MeshFilter>()->mesh = engine::MeshBuilder::Box(Vec3(1.f));
  // A unit square turned by 45 degrees spans sqrt(2), and the parent's scale doubles it to about
  // 2.83; z goes from 1 to 2.
  const float d = 2.f * std::sqrt(2.f);
  ExpectVecNear(box->GetComponent<engine::MeshRenderer>()->bounds().size, Vec3(d, d, 2));
}

TEST(MeshRendererTest, WithoutAMeshBoundsAreAnEmptyBoxAtThePosition) {
  engine::Engine e;
  auto* go = engine::CreateGameObject("empty");
  go->transform().SetPosition(Vec3(1, 2, 3));
  // There is no MeshFilter on this object, so bounds() has to cope without one.
  const auto b = go->AddComponent<engine::MeshRenderer>().bounds();
  EXPECT_EQ(b.center, Vec3(1, 2, 3));
  EXPECT_EQ(b.size, Vec3(0.f));
}

TEST(MeshRendererTest, OwnMaterialIsACopyOnlyThatRendererSees) {
  engine::Engine e;
  auto shared = std::make_shared<engine::Material>("Toon");
  shared->SetColor("_TopColor", engine::Color(1, 0, 0));
  auto& a = *MakeBox("a", Vec3(1.f))->GetComponent<engine::MeshRenderer>();
  auto& b = *MakeBox("b", Vec3(1.f))->GetComponent<engine::MeshRenderer>();
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);

  a.material().SetColor(engine::Color(0, 1, 0));
  EXPECT_TRUE(a.hasOwnMaterial());
  // After material() has made the copy, sharedMaterial() returns that copy and no longer the
  // material that was set.
  EXPECT_NE(a.sharedMaterial(), shared);
  EXPECT_EQ(a.material().shader(), "Toon");
  EXPECT_EQ(a.material().GetColor("_TopColor"), engine::Color(1, 0, 0))
      << "the copy keeps the settings";
  EXPECT_FALSE(shared->HasProperty("_Color")) << "the shared material is untouched";
  EXPECT_EQ(b.sharedMaterial(), shared);
  EXPECT_FALSE(b.hasOwnMaterial());

  // Addresses are compared, since a second copy with equal settings would look the same by value.
  const engine::Material* first = &a.material();
  EXPECT_EQ(&a.material(), first) << "the copy is made once";

  // A clone draws with the original's current material and copies it on its own call.
  auto& clone = *engine::Instantiate(a);
  // The clone points at the very material that belongs to a, yet does not count as its owner. That
  // is why its first material() call must copy again, or the blue set below would also recolour a.
  EXPECT_EQ(clone.sharedMaterial().get(), first);
  EXPECT_FALSE(clone.hasOwnMaterial());
  clone.material().SetColor(engine::Color(0, 0, 1));
  EXPECT_EQ(a.material().color(), engine::Color(0, 1, 0));

  // Going back to a shared material drops the own copy.
  a.SetSharedMaterial(shared);
  EXPECT_FALSE(a.hasOwnMaterial());
  EXPECT_EQ(a.sharedMaterial(), shared);
}

TEST(MeshRendererTest, OwnMaterialWithNoneSetIsANewDefault) {
  engine::Engine e;
  auto& r = engine::CreateGameObject("r")->AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(r.sharedMaterial(), nullptr);
  // With no material to copy, material() creates a white one instead of failing.
  EXPECT_EQ(r.material().color(), engine::Color::White());
  EXPECT_TRUE(r.hasOwnMaterial());
}

TEST(MaterialTest, PropertiesByNameWithFallbacksAndVersion) {
  engine::Material m("Toon");
  const auto v0 = m.version();
  m.SetFloat("_OutlineWidth", 0.02f);
  m.SetTexture("_MainTex", "letters/a.png");
  // The version only has to grow after changes; the test relies on no particular step.
  EXPECT_GT(m.version(), v0);
  EXPECT_FLOAT_EQ(m.GetFloat("_OutlineWidth"), 0.02f);
  // A missing float returns the fallback passed in, and a missing colour returns white.
  EXPECT_FLOAT_EQ(m.GetFloat("_Missing", 3.f), 3.f);
  EXPECT_EQ(m.GetColor("_BottomColor"), engine::Color::White());
  EXPECT_TRUE(m.HasProperty("_OutlineWidth"));
  EXPECT_TRUE(m.HasProperty("_MainTex"));
  EXPECT_FALSE(m.HasProperty("_BottomColor"));
  m.SetTexture("_MainTex", "");
  EXPECT_FALSE(m.HasProperty("_MainTex"));
  EXPECT_FALSE(m.transparent());
  m.SetTransparent(true);
  EXPECT_EQ(m.renderQueue(), engine::Material::kTransparentQueue);
  auto c = m.Clone();
  // Changing the clone must leave m at 0.02, while the transparent flag set earlier is carried
  // over.
  c->SetFloat("_OutlineWidth", 1.f);
  EXPECT_FLOAT_EQ(m.GetFloat("_OutlineWidth"), 0.02f);
  EXPECT_TRUE(c->transparent());
}

TEST(RenderRegistryTest, ListsActiveComponentsInCreationOrder) {
  engine::Engine e;
  auto* a = MakeBox("a", Vec3(1.f));
  auto* b = MakeBox("b", Vec3(1.f));
  auto* c = MakeBox("c", Vec3(1.f));
  auto* ra = a->GetComponent<engine::MeshRenderer>();
  auto* rb = b->GetComponent<engine::MeshRenderer>();
  auto* rc = c->GetComponent<engine::MeshRenderer>();
  using List = std::vector<engine::MeshRenderer*>;
  // Comparing whole vectors checks the order as well as the members.
  EXPECT_EQ(engine::RenderRegistry::MeshRenderers(), (List{ra, rb, rc}));

  // Re-enabling puts a renderer back in its creation place, not at the end.
  a->SetActive(false);
  // Switching off the object and disabling only the component both take a renderer off the list.
  rb->SetEnabled(false);
  EXPECT_EQ(engine::RenderRegistry::MeshRenderers(), (List{rc}));
  rb->SetEnabled(true);
  a->SetActive(true);
  EXPECT_EQ(engine::RenderRegistry::MeshRenderers(), (List{ra, rb, rc}));

  // Takes effect at once, so rb dangles from here on and must not be used again.
  engine::DestroyImmediate(b);
  EXPECT_EQ(engine::RenderRegistry::MeshRenderers(), (List{ra, rc}));

  // Templates are never live: they are not drawn.
  auto* t = engine::CreateTemplate("t");
  t->AddComponent<engine::MeshRenderer>();
  t->AddComponent<engine::TextLabel>();
  // Still only ra and rc.
  EXPECT_EQ(engine::RenderRegistry::MeshRenderers().size(), 2u);
  EXPECT_TRUE(engine::RenderRegistry::TextLabels().empty());

  auto& light = engine::CreateGameObject("sun")->AddComponent<engine::Light>();
  // A quarter turn about x carries +z to -y, so the light points straight down.
  light.transform().SetEulerAngles(Vec3(90, 0, 0));
  // Asserted, because the next line reads element 0.
  ASSERT_EQ(engine::RenderRegistry::Lights().size(), 1u);
  ExpectVecNear(engine::RenderRegistry::Lights()[0]->direction(), Vec3(0, -1, 0));
}

TEST(RenderRegistryTest, EachEngineStartsWithEmptyLists) {
  {
    // The box is not destroyed by hand; the block ends this Engine with the renderer still listed,
    // and the next Engine must not see it.
    engine::Engine e;
    MakeBox("a", Vec3(1.f));
    EXPECT_EQ(engine::RenderRegistry::MeshRenderers().size(), 1u);
  }
  engine::Engine e;
  EXPECT_TRUE(engine::RenderRegistry::MeshRenderers().empty());
}

}  // namespace
