#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/headless.h"
#include "engine/core/math.h"

using namespace hb;

namespace {

// Records every hook into a shared journal.
struct Journal {
  std::vector<std::string> lines;
  void add(std::string s) { lines.push_back(std::move(s)); }
  int count(const std::string& s) const { return int(std::count(lines.begin(), lines.end(), s)); }
  size_t index(const std::string& s) const {
    return size_t(std::find(lines.begin(), lines.end(), s) - lines.begin());
  }
};

struct Probe : Component {
  Journal* j;
  std::string id;
  int fixed = 0, updates = 0, ticks = 0;
  std::function<void(Probe&)> onFixed;
  Probe(Journal& journal, std::string name) : j(&journal), id(std::move(name)) {}
  void awake() override {
    j->add(id + ".awake");
    bindMethod("tick", &Probe::tick);
  }
  void onEnable() override { j->add(id + ".enable"); }
  void onDisable() override { j->add(id + ".disable"); }
  void start() override { j->add(id + ".start"); }
  void fixedUpdate() override {
    ++fixed;
    j->add(id + ".fixed");
    if (onFixed) onFixed(*this);
  }
  void update() override { ++updates; }
  void onDestroy() override { j->add(id + ".destroy"); }
  void tick() {
    ++ticks;
    j->add(id + ".tick");
  }
};

} // namespace

TEST(Hooks, AwakeRunsOnDisabledComponentButEnableOnlyWhenEnabled) {
  Journal j; // outlives the engine, whose teardown still writes to it
  Engine e;
  SceneObject* o;
  {
    Engine::BuildScope b(e);
    o = &e.createObject("o");
    auto& p = o->addComponent<Probe>(j, "p");
    p.setEnabled(false);
    EXPECT_TRUE(j.lines.empty()); // nothing runs until the build ends
  }
  EXPECT_EQ(j.lines, (std::vector<std::string>{"p.awake"}));
  e.runSteps(2);
  EXPECT_EQ(j.count("p.start"), 0);
  EXPECT_EQ(j.count("p.fixed"), 0);
}

TEST(Hooks, OnEnableIsSynchronousAndOnlyOnRealChange) {
  Journal j; // outlives the engine, whose teardown still writes to it
  Engine e;
  auto& o = e.createObject("o");
  auto& p = o.addComponent<Probe>(j, "p");
  EXPECT_EQ(j.lines, (std::vector<std::string>{"p.awake", "p.enable"}));
  p.setEnabled(true);
  EXPECT_EQ(j.count("p.enable"), 1);
  p.setEnabled(false);
  EXPECT_EQ(j.lines.back(), "p.disable"); // inside the call
  p.setEnabled(false);
  EXPECT_EQ(j.count("p.disable"), 1);
  o.setActive(false); // already disabled: no second disable
  EXPECT_EQ(j.count("p.disable"), 1);
  p.setEnabled(true); // object inactive: no enable yet
  EXPECT_EQ(j.count("p.enable"), 1);
  o.setActive(true);
  EXPECT_EQ(j.count("p.enable"), 2);
}

TEST(Hooks, InactiveObjectAwakesAtFirstActivation) {
  Journal j; // outlives the engine, whose teardown still writes to it
  Engine e;
  auto& parent = e.createObject("parent");
  parent.setActive(false);
  auto& child = e.createObject("child", &parent);
  child.addComponent<Probe>(j, "c");
  EXPECT_TRUE(j.lines.empty());
  parent.setActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"c.awake", "c.enable"}));
}

TEST(Hooks, StartRunsBeforeFirstStepAndNewcomersWaitForNextStep) {
  Journal j; // outlives the engine, whose teardown still writes to it
  Engine e;
  auto& a = e.createObject("a").addComponent<Probe>(j, "a");
  Probe* b = nullptr;
  a.onFixed = [&](Probe& self) {
    if (self.fixed == 1) {
      b = &e.createObject("b").addComponent<Probe>(j, "b");
      b->setEnabled(false);
      b->setEnabled(true);
    }
  };
  e.runSteps(1);
  ASSERT_NE(b, nullptr);
  EXPECT_LT(j.index("a.start"), j.index("a.fixed"));
  EXPECT_EQ(b->fixed, 0); // enabled during a step: runs from the next one
  e.runSteps(1);
  EXPECT_EQ(b->fixed, 1);
  EXPECT_LT(j.index("b.start"), j.index("b.fixed"));
}

TEST(Hooks, SelfDisableFinishesCallbackAndLaterReceiversAreSkipped) {
  Journal j; // outlives the engine, whose teardown still writes to it
  Engine e;
  auto& a = e.createObject("a").addComponent<Probe>(j, "a");
  auto& b = e.createObject("b").addComponent<Probe>(j, "b");
  int after = 0;
  a.onFixed = [&](Probe& self) {
    self.setEnabled(false);
    ++after; // still runs
    b.setEnabled(false);
  };
  e.runSteps(3);
  EXPECT_EQ(a.fixed, 1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(b.fixed, 0); // disabled before its turn came
}

TEST(Hooks, ReceiversRunInCreationOrder) {
  Journal j; // outlives the engine, whose teardown still writes to it
  Engine e;
  for (int i = 0; i < 5; ++i) e.createObject("o").addComponent<Probe>(j, std::to_string(i));
  e.runSteps(1);
  std::vector<std::string> fixed;
  for (auto& l : j.lines)
    if (l.ends_with(".fixed")) fixed.push_back(l);
  EXPECT_EQ(fixed,
            (std::vector<std::string>{"0.fixed", "1.fixed", "2.fixed", "3.fixed", "4.fixed"}));
}

// Switched off and back on (by itself or by its object), a component steps in its creation
// place again; components overriding only some hooks get those, and start, at the usual time.
TEST(Hooks, SwitchedBackOnStepsInCreationPlaceAndPartialHooksStillRun) {
  struct StartOnly : Component {
    int starts = 0;
    void start() override { ++starts; }
  };
  struct LateOnly : Component {
    int lates = 0;
    void lateUpdate() override { ++lates; }
  };
  Journal j; // outlives the engine, whose teardown still writes to it
  Engine e;
  std::vector<Probe*> p;
  std::vector<SceneObject*> objs;
  for (int i = 0; i < 4; ++i) {
    objs.push_back(&e.createObject("o"));
    p.push_back(&objs.back()->addComponent<Probe>(j, std::to_string(i)));
  }
  auto& startOnly = objs[3]->addComponent<StartOnly>();
  auto& lateOnly = objs[0]->addComponent<LateOnly>();
  p[1]->setEnabled(false);
  objs[2]->setActive(false);
  e.runSteps(2);
  EXPECT_EQ(p[1]->fixed, 0);
  EXPECT_EQ(p[2]->fixed, 0);
  p[2]->setEnabled(false), p[2]->setEnabled(true); // on again while its object is off
  objs[2]->setActive(true);
  p[1]->setEnabled(true);
  j.lines.clear();
  e.runSteps(1);
  std::vector<std::string> fixed;
  for (auto& l : j.lines)
    if (l.ends_with(".fixed")) fixed.push_back(l);
  EXPECT_EQ(fixed, (std::vector<std::string>{"0.fixed", "1.fixed", "2.fixed", "3.fixed"}));
  EXPECT_LT(j.index("1.start"), j.index("0.fixed"));
  EXPECT_EQ(startOnly.starts, 1);
  EXPECT_EQ(lateOnly.lates, 3);
  EXPECT_EQ(p[0]->updates, 3);
  lateOnly.setEnabled(false);
  e.runSteps(1);
  EXPECT_EQ(lateOnly.lates, 3);
}

// A kept hierarchy renewed while off takes the place of a copy made now: it steps, starts and
// is found after everything else, its own parts in their order; an active one is left alone.
TEST(Hooks, ARenewedHierarchyStepsAndIsFoundWhereANewCopyWould) {
  Journal j;
  Engine e;
  SceneObject& kept = e.createObject("kept");
  kept.addComponent<Probe>(j, "k0");
  SceneObject& child = e.createObject("kept child", &kept);
  child.addComponent<Probe>(j, "k1");
  e.createObject("after").addComponent<Probe>(j, "a");
  e.runSteps(1);
  auto fixedOrder = [&] {
    std::vector<std::string> out;
    for (auto& l : j.lines)
      if (l.ends_with(".fixed")) out.push_back(l.substr(0, l.find('.')));
    return out;
  };
  auto names = [&] {
    std::vector<std::string> out;
    for (Probe* p : e.findAll<Probe>(true)) out.push_back(p->id);
    return out;
  };
  e.renew(kept); // active: nothing changes
  j.lines.clear();
  e.runSteps(1);
  EXPECT_EQ(fixedOrder(), (std::vector<std::string>{"k0", "k1", "a"}));
  kept.setActive(false);
  e.renew(kept);
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "k0", "k1"}));
  kept.setActive(true);
  j.lines.clear();
  e.runSteps(1);
  EXPECT_EQ(fixedOrder(), (std::vector<std::string>{"a", "k0", "k1"}));
  EXPECT_EQ(j.count("k0.start"), 1) << "start runs again, as a new copy's would";
  EXPECT_EQ(j.count("k1.start"), 1);
  EXPECT_EQ(j.count("k0.awake"), 0);
}

// The order of a step is the order components were created in, across objects, whatever the
// destroys in between; the same seeded run gives the same journal every time.
TEST(Hooks, CreationOrderDecidesTheStepOrderAndSeededRunsRepeat) {
  auto run = [](uint64_t seed) {
    Journal j;
    {
      Engine e;
      e.random().setSeed(seed);
      auto& a = e.createObject("a");
      a.addComponent<Probe>(j, "a1");
      auto& b = e.createObject("b");
      b.addComponent<Probe>(j, "b1");
      a.addComponent<Probe>(j, "a2"); // later on an earlier object: runs after b1
      auto& gone = e.createObject("gone");
      gone.addComponent<Probe>(j, "g");
      e.destroy(&gone);
      e.frame(0.001f); // the destroy happens, no step
      e.createObject("c").addComponent<Probe>(j, "c1");
      for (auto* p : e.findAll<Probe>())
        p->onFixed = [&e, &j](Probe& self) {
          j.add(self.id + "=" + std::to_string(e.random().range(0, 1000)));
        };
      e.runSteps(3);
    }
    std::vector<std::string> fixed;
    for (auto& l : j.lines)
      if (l.find('=') != std::string::npos) fixed.push_back(l);
    return fixed;
  };
  auto first = run(11);
  ASSERT_EQ(first.size(), 12u);
  const char* order[] = {"a1=", "b1=", "a2=", "c1="};
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_TRUE(first[i].starts_with(order[i % 4])) << first[i];
  EXPECT_EQ(run(11), first);
  EXPECT_NE(run(12), first);
}

TEST(DelayedCalls, FireOnDisabledComponentAndKeepEveryPendingCall) {
  Journal j; // outlives the engine, whose teardown still writes to it
  Engine e;
  auto& p = e.createObject("o").addComponent<Probe>(j, "p");
  p.setEnabled(false);
  p.invoke("tick", 0.1f);
  p.invoke("tick", 0.1f);
  p.invoke("tick", 0.3f);
  EXPECT_TRUE(p.isInvoking("tick"));
  e.runSteps(5); // 0.1 s
  EXPECT_EQ(p.ticks, 2);
  e.runSteps(10);
  EXPECT_EQ(p.ticks, 3);
  EXPECT_FALSE(p.isInvoking("tick"));
}

TEST(DelayedCalls, CancelByNameRepeatingAndUnknownName) {
  Journal j; // outlives the engine, whose teardown still writes to it
  Engine e;
  auto& p = e.createObject("o").addComponent<Probe>(j, "p");
  p.invokeRepeating("tick", 0.02f, 0.02f);
  e.runSteps(5);
  EXPECT_EQ(p.ticks, 5);
  p.bindMethod("tock", &Probe::tick);
  p.invoke("tock", 0.5f);
  p.cancelInvoke("tick");
  EXPECT_FALSE(p.isInvoking("tick"));
  EXPECT_TRUE(p.isInvoking("tock")); // other names stay
  e.runSteps(5);
  EXPECT_EQ(p.ticks, 5);
  p.invoke("tick", 0.1f);
  p.cancelInvoke(); // every name
  EXPECT_FALSE(p.isInvoking("tick"));
  EXPECT_FALSE(p.isInvoking("tock"));
  e.runSteps(30);
  EXPECT_EQ(p.ticks, 5);
  log::Capture cap;
  p.invoke("nope", 0);
  p.invoke("nope", 0);
  EXPECT_TRUE(cap.contains("nope"));
  EXPECT_EQ(std::count(cap.text().begin(), cap.text().end(), '\n'), 1); // logged once
}

TEST(DelayedCalls, DroppedOnDestroyAndOnDeactivation) {
  Journal j; // outlives the engine, whose teardown still writes to it
  Engine e;
  auto& a = e.createObject("a");
  auto& pa = a.addComponent<Probe>(j, "pa");
  auto& parent = e.createObject("parent");
  auto& pb = e.createObject("b", &parent).addComponent<Probe>(j, "pb");
  pa.invoke("tick", 0.05f);
  pb.invoke("tick", 0.05f);
  e.destroy(&a);
  parent.setActive(false);
  parent.setActive(true);
  e.runSteps(10);
  EXPECT_EQ(j.count("pa.tick"), 0);
  EXPECT_EQ(pb.ticks, 0);
}

// Each call fires at its own step however the waiting ones were set: calls made by a firing call
// due before every waiting one, repeating calls, cancelled and remade ones.
TEST(DelayedCalls, EachFiresOnItsStepWhateverWaitsBesideIt) {
  struct Timeline : Component {
    std::map<std::string, std::vector<long long>> fired;
    void note(const char* name) { fired[name].push_back(engine().time().stepCount); }
    void awake() override {
      bindCallable("late", [this] { note("late"); });
      bindCallable("chain", [this] {
        note("chain");
        invoke("soon", 0.06f); // before "late", which waits longer
      });
      bindCallable("soon", [this] { note("soon"); });
      bindCallable("repeat", [this] { note("repeat"); });
      bindCallable("dropped", [this] { note("dropped"); });
      bindCallable("remade", [this] { note("remade"); });
    }
  };
  Engine e;
  auto& t = e.createObject("o").addComponent<Timeline>();
  t.invoke("late", 0.5f);
  t.invoke("chain", 0.1f);
  t.invokeRepeating("repeat", 0.02f, 0.06f);
  t.invoke("dropped", 0.06f);
  e.runSteps(2);
  t.cancelInvoke("dropped");
  t.invoke("remade", 0.1f); // at 0.04 s: due at 0.14 s
  e.runSteps(28);
  const std::map<std::string, std::vector<long long>> expected{
      {"late", {25}},  {"chain", {5}},
      {"soon", {8}},   {"repeat", {1, 4, 7, 10, 13, 16, 19, 22, 25, 28}},
      {"remade", {7}},
  };
  EXPECT_EQ(t.fired, expected);
}

TEST(DelayedCalls, FrozenAtTimeScaleZero) {
  Journal j; // outlives the engine, whose teardown still writes to it
  Engine e;
  auto& p = e.createObject("o").addComponent<Probe>(j, "p");
  p.invoke("tick", 0.04f);
  e.setTimeScale(0);
  for (int i = 0; i < 100; ++i) e.frame(0.02f);
  p.invoke("tick", 0); // due now, yet frozen time runs no call
  for (int i = 0; i < 3; ++i) e.frame(0.02f);
  EXPECT_EQ(p.ticks, 0);
  EXPECT_EQ(p.fixed, 0);
  EXPECT_GT(p.updates, 0); // frames still run
  e.setTimeScale(1);
  e.frame(0.005f); // less than a step: the call due now fires in the frame
  EXPECT_EQ(p.ticks, 1);
  e.runSteps(2);
  EXPECT_EQ(p.ticks, 2);
}

TEST(Time, FiftyStepsPerRealSecondAtAnyScale) {
  for (float scale : {1.0f, 0.5f, 0.1f}) {
    Engine e;
    e.setTimeScale(scale);
    e.time().fixedDeltaTime = scale / 50;
    for (int i = 0; i < 50; ++i) e.frame(0.02f);
    EXPECT_NEAR(double(e.time().stepCount), 50.0, 1.0) << scale;
  }
  Engine e; // a long frame runs at most maxStepsPerFrame steps
  e.frame(1.0f);
  EXPECT_EQ(e.time().stepCount, e.time().maxStepsPerFrame);
}

TEST(Refs, ReadNullAfterDeferredDestroy) {
  Journal j; // outlives the engine, whose teardown still writes to it
  Engine e;
  auto& o = e.createObject("o");
  auto& child = e.createObject("child", &o);
  Ref<Probe> r(&child.addComponent<Probe>(j, "p"));
  Ref<SceneObject> ro(&o);
  e.destroy(&o);
  e.destroy(&o); // twice is harmless
  EXPECT_TRUE(r);
  e.frame(0.02f);
  EXPECT_FALSE(r);
  EXPECT_FALSE(ro);
  EXPECT_EQ(j.count("p.disable"), 1);
  EXPECT_EQ(j.count("p.destroy"), 1);
}

TEST(Scenes, ReloadKeepsPersistentObjectsAndDropsTheRestWithTheirCalls) {
  static Journal j;
  j.lines.clear();
  Registry::get().addScene("core-test", 99, [](Engine& e) {
    e.createObject("scene-thing").addComponent<Probe>(j, "s");
  });
  Engine e;
  ASSERT_TRUE(e.loadSceneNow("core-test"));
  auto& keep = e.createObject("keeper");
  auto& pk = keep.addComponent<Probe>(j, "k");
  e.dontDestroyOnLoad(keep);
  Ref<Probe> first(e.findFirst<Probe>());
  EXPECT_EQ(first.get(), &pk); // persistent objects are found first
  auto* s = e.findByName("scene-thing")->getComponent<Probe>();
  Ref<Probe> rs(s);
  s->invoke("tick", 0.1f);
  pk.invoke("tick", 0.1f);
  e.reloadScene();
  e.frame(0.02f);
  EXPECT_FALSE(rs);
  EXPECT_NE(e.findByName("scene-thing"), nullptr); // rebuilt
  EXPECT_EQ(e.findByName("keeper"), &keep);
  e.runSteps(10);
  EXPECT_EQ(j.count("s.tick"), 0);
  EXPECT_EQ(pk.ticks, 1);
  EXPECT_EQ(e.activeSceneIndex(), 99);
}

TEST(Templates, InstantiateCopyAndInspect) {
  static int built = 0;
  Registry::get().addTemplate("core-box", [](SceneObject& root, Engine& e) {
    ++built;
    root.setTag("Box");
    auto& c = e.createObject("inner", &root);
    c.setLocalPosition({1, 0, 0});
  });
  Engine e;
  auto* a = e.instantiate("core-box", {5, 2}, 90);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->position2(), (Vec2{5, 2}));
  Vec2 inner = a->child(0)->position2();
  EXPECT_NEAR(inner.x, 5, 1e-5);
  EXPECT_NEAR(inner.y, 3, 1e-5);
  a->setLayer(8);
  a->setTag("Moved");
  a->setActive(false);
  auto* copy = e.instantiate(*a);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->layer(), 8);
  EXPECT_EQ(copy->tag(), "Moved");
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->childCount(), 1u);
  int before = built;
  auto* proto = e.prototype("core-box");
  ASSERT_NE(proto, nullptr);
  EXPECT_EQ(e.prototype("core-box"), proto); // built once
  EXPECT_EQ(built, before + 1);
  EXPECT_EQ(e.findAllByTag("Box").size(), 0u); // prototypes are never found
  log::Capture cap;
  EXPECT_EQ(e.instantiate("no-such", {0, 0}), nullptr);
  EXPECT_TRUE(cap.contains("no-such"));
  auto& plain = e.createObject("plain");
  EXPECT_EQ(e.instantiate(plain), nullptr);
}

// The position and rotation given are world values, under a parent too; a copy under another
// parent keeps the original's world pose. A prototype is read, never woken nor stepped.
TEST(Templates, InstantiateUnderAParentAndPrototypesNeverWake) {
  static Journal j;
  j.lines.clear();
  Registry::get().addTemplate("core-probe", [](SceneObject& root, Engine& e) {
    root.addComponent<Probe>(j, "t");
    e.createObject("inner", &root).setLocalPosition({1, 0, 0});
  });
  Engine e;
  auto& holder = e.createObject("holder");
  holder.setPosition(Vec2{10, 0});
  holder.setRotation(90);
  auto* a = e.instantiate("core-probe", {10, 5}, 30, &holder);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->parent(), &holder);
  EXPECT_NEAR(a->position().x, 10, 1e-4);
  EXPECT_NEAR(a->position().y, 5, 1e-4);
  EXPECT_NEAR(a->rotation(), 30, 1e-4);
  EXPECT_NEAR(a->localRotation(), -60, 1e-4);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"t.awake", "t.enable"}));
  auto& other = e.createObject("other");
  other.setPosition(Vec2{-3, 2});
  auto* copy = e.instantiate(*a, &other);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), &other);
  EXPECT_NEAR(copy->position().x, 10, 1e-4);
  EXPECT_NEAR(copy->position().y, 5, 1e-4);
  EXPECT_NEAR(copy->rotation(), 30, 1e-4);
  j.lines.clear();
  auto* proto = e.prototype("core-probe");
  ASSERT_NE(proto, nullptr);
  EXPECT_NE(proto->getComponent<Probe>(), nullptr);
  EXPECT_NE(proto->findChild("inner"), nullptr);
  e.runSteps(3);
  EXPECT_EQ(proto->getComponent<Probe>()->fixed, 0);
  EXPECT_EQ(j.count("t.awake"), 0); // the placed two step, the prototype sleeps
  EXPECT_EQ(j.count("t.fixed"), 6);
  EXPECT_EQ(e.findAll<Probe>(true).size(), 2u);
}

TEST(Transforms, ChildFollowsParentAndWorldWritesRoundTrip) {
  Engine e;
  auto& p = e.createObject("p");
  auto& c = e.createObject("c", &p);
  c.setLocalPosition({2, 0, 0});
  p.setPosition(Vec2{1, 1});
  p.setRotation(90);
  p.setLocalScale({2, 2, 1});
  EXPECT_NEAR(c.position().x, 1, 1e-5);
  EXPECT_NEAR(c.position().y, 5, 1e-5);
  c.setPosition(Vec2{0, 0});
  EXPECT_NEAR(c.position().x, 0, 1e-5);
  EXPECT_NEAR(c.position().y, 0, 1e-5);
  c.setRotation(45);
  EXPECT_NEAR(c.rotation(), 45, 1e-4);
  log::Capture cap;
  p.setLayer(32);
  EXPECT_EQ(p.layer(), 0);
  EXPECT_TRUE(cap.contains("32"));
}

// Poses written back in one pass give the values of single writes bit for bit, also where a
// write moves the parent (or the grandparent) whose frame the pass keeps.
TEST(Transforms, PosesWrittenBackTogetherEqualSingleWritesExactly) {
  struct Rig {
    SceneObject *root, *arm, *hand, *arm2;
  };
  auto build = [](Engine& e) {
    Rig r{&e.createObject("root"), nullptr, nullptr, nullptr};
    r.root->setPosition(Vec2{1, -3});
    r.root->setRotation(30);
    r.root->setLocalScale({2, 0.5f, 1});
    r.arm = &e.createObject("arm", r.root);
    r.arm->setLocalPosition({1, 2, 0});
    r.arm->setLocalRotation(10);
    r.hand = &e.createObject("hand", r.arm);
    r.hand->setLocalPosition({0.5f, 0, 0});
    r.hand->setLocalRotation(-20);
    r.arm2 = &e.createObject("arm2", r.root);
    return r;
  };
  Engine single, together;
  Rig a = build(single), b = build(together);
  struct Write {
    SceneObject* Rig::*part;
    Vec2 p;
    float deg;
  };
  const Write writes[] = {
      {&Rig::hand, {0.3f, 0.7f}, 12},  {&Rig::arm, {2.1f, -1.3f}, 33},
      {&Rig::hand, {-4.2f, 5.5f}, 91}, {&Rig::arm2, {7, 1}, -45},
      {&Rig::root, {0.2f, 0.1f}, 77},  {&Rig::arm2, {7, 1}, -45},
      {&Rig::hand, {1.1f, 2.2f}, 5},   {&Rig::arm, {-0.4f, 9.3f}, 180},
      {&Rig::hand, {1.1f, 2.2f}, 5},
  };
  PoseWriteBack pass;
  for (const Write& w : writes) {
    (a.*w.part)->setWorldPoseFromPhysics(w.p, w.deg);
    pass.write(*(b.*w.part), w.p, w.deg);
    for (auto part : {&Rig::root, &Rig::arm, &Rig::hand, &Rig::arm2}) {
      EXPECT_EQ((a.*part)->localPosition(), (b.*part)->localPosition()) << (a.*part)->name();
      EXPECT_EQ((a.*part)->localRotation(), (b.*part)->localRotation()) << (a.*part)->name();
    }
  }
}

// A write tells exactly the transform takers of the written object's subtree, however takers
// and branches came and went: components added deep under plain objects, branches moved between
// parents and to the top, takers and whole branches destroyed.
TEST(Transforms, AWriteTellsEveryTakerBelowItThroughHierarchyChanges) {
  struct Taker : Component {
    int told = 0;
    void onTransformChanged(unsigned) override { ++told; }
  };
  Engine e;
  SceneObject& root = e.createObject("root");
  SceneObject& a = e.createObject("a", &root);
  SceneObject& a1 = e.createObject("a1", &a);
  SceneObject& a1x = e.createObject("a1x", &a1);
  SceneObject& b = e.createObject("b", &root);
  SceneObject& b1 = e.createObject("b1", &b);
  const std::vector<Ref<SceneObject>> all{&root, &a, &a1, &a1x, &b, &b1};
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"taker deep under plain objects", [&] { a1x.addComponent<Taker>(); }},
      {"taker on a branch", [&] { b.addComponent<Taker>(); }},
      {"branch moved under another", [&] { a1.setParent(&b); }},
      {"branch moved to the top", [&] { a1.setParent(nullptr); }},
      {"taker destroyed",
       [&] {
         e.destroy(b.getComponent<Taker>());
         e.flushDestroys();
       }},
      {"branch moved back below", [&] { a1.setParent(&a, false); }},
      {"second taker on one object", [&] { a1x.addComponent<Taker>(); }},
      {"one of two takers destroyed",
       [&] {
         e.destroy(a1x.getComponent<Taker>());
         e.flushDestroys();
       }},
      {"taker on the root", [&] { root.addComponent<Taker>(); }},
      {"branch with a taker destroyed",
       [&] {
         e.destroy(&a1);
         e.flushDestroys();
       }},
      {"taker under a plain leaf", [&] { b1.addComponent<Taker>(); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    for (const Ref<SceneObject>& written : all) {
      if (!written) continue;
      std::vector<std::pair<Taker*, int>> before;
      for (Taker* t : e.findAll<Taker>(true)) before.emplace_back(t, t->told);
      written->setLocalPosition(written->localPosition());
      for (auto [t, told] : before)
        EXPECT_EQ(t->told - told, t->object().isDescendantOf(*written) ? 1 : 0)
            << what << ": write on " << written->name() << ", taker on " << t->object().name();
    }
  }
}

TEST(Finding, ChildrenPreOrderAndInactiveOnRequest) {
  Journal j; // outlives the engine, whose teardown still writes to it
  Engine e;
  auto& root = e.createObject("root");
  auto& a = e.createObject("a", &root);
  auto& a1 = e.createObject("a1", &a);
  auto& b = e.createObject("b", &root);
  auto& pb = b.addComponent<Probe>(j, "b");
  auto& pa1 = a1.addComponent<Probe>(j, "a1");
  auto list = root.getComponentsInChildren<Probe>();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], &pa1); // pre-order: a's subtree before b
  EXPECT_EQ(list[1], &pb);
  a.setActive(false);
  EXPECT_EQ(root.getComponentInChildren<Probe>(), &pb);
  EXPECT_EQ(root.getComponentInChildren<Probe>(true), &pa1);
  EXPECT_EQ(e.findByName("a1"), nullptr);
  EXPECT_EQ(e.findByName("a1", true), &a1);
  EXPECT_EQ(a1.getComponentInParent<Probe>(), &pa1);
}

TEST(Random, RangesIncludeBothEndsAndSeedsRepeat) {
  Random r(7);
  std::set<int> seen;
  float lo = 1, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    seen.insert(r.range(1, 4));
    int x = r.rangeExclusive(0, 3);
    EXPECT_TRUE(x >= 0 && x < 3);
    float f = r.range(0.0f, 1.0f);
    lo = std::min(lo, f), hi = std::max(hi, f);
    EXPECT_LE(r.insideUnitCircle().sqrMagnitude(), 1.0f);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  // Float draws stay within the two ends whatever the rounding, in either order.
  const float ends[][2] = {{0.1f, 0.3f}, {-2.5f, 7.25f}, {3, 3}, {5, -1}, {1e-3f, 1e-3f + 1e-7f}};
  for (auto& [x, y] : ends)
    for (int i = 0; i < 2000; ++i) {
      float f = r.range(x, y);
      ASSERT_GE(f, std::min(x, y)) << x << " " << y;
      ASSERT_LE(f, std::max(x, y)) << x << " " << y;
    }
  EXPECT_EQ(r.range(3, 3), 3);
  int swapped = r.range(9, 2); // reversed ints are swapped
  EXPECT_TRUE(swapped >= 2 && swapped <= 9) << swapped;
  Random a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.next(), b.next());
}

TEST(Angles, WrapIntoHalfOpenTurnExactlyAsTheFullFormula) {
  // The full formula: fmod, then one turn off either end.
  auto full = [](float deg) {
    float a = std::fmod(deg, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
  };
  const float angles[] = {0.0f,    -0.0f,    1e-30f, -1e-30f, 179.99f, 180.0f,  -180.0f, 180.01f,
                          359.99f, -359.99f, 360.0f, -360.0f, 540.0f,  -540.0f, 1e7f,    -1e7f};
  for (float deg : angles) {
    const float a = wrapAngle(deg);
    EXPECT_EQ(std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(full(deg))) << deg;
    EXPECT_TRUE(a > -180.0f && a <= 180.0f) << deg;
  }
  EXPECT_TRUE(std::isnan(wrapAngle(std::numeric_limits<float>::quiet_NaN())));
}

TEST(Headless, RunsASceneForNSteps) {
  Registry::get().addScene("core-empty", 98, [](Engine& e) { e.createObject("x"); });
  Engine e;
  EXPECT_TRUE(runHeadless(e, {"core-empty", 120, 3}));
  EXPECT_EQ(e.time().stepCount, 120);
  EXPECT_FALSE(runHeadless(e, {"missing-scene", 1, 1}));
}
