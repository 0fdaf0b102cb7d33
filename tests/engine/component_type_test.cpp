// Lookups by type answer as a cast would, for every shape of component
// class, and keep answering so once the type's table has the answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/harness.h"
#include "engine/image.h"
#include "engine/shape_image.h"
#include "engine/world.h"

namespace engine {
namespace {

class Pressable {
 public:
  virtual ~Pressable() = default;
  int presses = 0;
};

class Plain : public ComponentOf<Plain> {};
// A base with no ComponentOf of its own, and a class built on it.
class Middle : public Component, public Pressable {};
class Leaf : public ComponentOf<Leaf, Middle> {};
// A class derived from a made class without a ComponentOf of its own.
class TintedImage : public Image {
 public:
  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<TintedImage>(*this); }
};

template <class T>
bool Finds(Object& o, Component& c) {
  return o.GetComponent<T>() == dynamic_cast<T*>(&c);
}

TEST(ComponentTypeTest, LookupsByTypeAnswerAsACastWouldAndKeepDoingSo) {
  Harness harness;
  World& w = harness.GetWorld();
  struct Case {
    std::string what;
    std::function<Component&(Object&)> add;
  };
  const Case cases[] = {
      {"a plain component", [](Object& o) -> Component& { return o.AddComponent<Plain>(); }},
      {"a class on a base without ComponentOf", [](Object& o) -> Component& { return o.AddComponent<Leaf>(); }},
      {"a class on an abstract engine base", [](Object& o) -> Component& { return o.AddComponent<ShapeImage>(); }},
      {"a class derived without ComponentOf", [](Object& o) -> Component& { return o.AddComponent<TintedImage>(); }},
      {"its base, after it", [](Object& o) -> Component& { return o.AddComponent<Image>(); }},
  };
  // Twice over: the second round reads every answer from the tables.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      Object& o = w.CreateObject(c.what);
      Component& made = c.add(o);
      const std::string at = c.what + ", round " + std::to_string(round);
      EXPECT_EQ(o.GetComponent<Component>(), &made) << at;
      EXPECT_TRUE(Finds<Plain>(o, made)) << at;
      EXPECT_TRUE(Finds<Middle>(o, made)) << at;
      EXPECT_TRUE(Finds<Leaf>(o, made)) << at;
      EXPECT_TRUE(Finds<Pressable>(o, made)) << at;
      EXPECT_TRUE(Finds<Graphic>(o, made)) << at;
      EXPECT_TRUE(Finds<Colorable>(o, made)) << at;
      EXPECT_TRUE(Finds<Image>(o, made)) << at;
      EXPECT_TRUE(Finds<TintedImage>(o, made)) << at;
      EXPECT_TRUE(Finds<ShapeImage>(o, made)) << at;
    }
  }
}

TEST(ComponentTypeTest, AnInterfaceFoundByTypeIsTheComponentItself) {
  Harness harness;
  Object& o = harness.GetWorld().CreateObject("Button");
  o.AddComponent<Plain>();
  Leaf& leaf = o.AddComponent<Leaf>();
  Pressable* found = o.GetComponent<Pressable>();
  ASSERT_EQ(found, static_cast<Pressable*>(&leaf));
  found->presses = 3;
  EXPECT_EQ(leaf.presses, 3);
  EXPECT_EQ(o.GetComponents<Component>().size(), 2u);
  EXPECT_EQ(o.GetComponents<Pressable>().size(), 1u);
  EXPECT_EQ(harness.GetWorld().FindAll<Pressable>().size(), 1u);
}

}  // namespace
}  // namespace engine
