// The small physical corrections of the body: stun damping, unsticking, the held object, the
// follower, the head bounce and the hand marker, on real bodies and the real rig.
#include <gtest/gtest.h>

#include <cmath>

#include "content/rig/rig_aids.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/grab_ab.h"
#include "game/core/body/head_anti_stun.h"
#include "game/core/body/main_marker.h"
#include "game/core/body/player_direction.h"
#include "game/core/body/stun_move.h"
#include "game/core/body/suiveur.h"
#include "game/core/body/un_stuck_player.h"
#include "game/core/life/unit_life.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

class BodyAids : public ::testing::Test {
protected:
  BodyAids() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
  }
  // A free body: no gravity, no drag, no collider unless a radius is given.
  hb::RigidBody& body(Vec2 at, float rot = 0, float radius = 0, float gravity = 0) {
    hb::SceneObject& o = w.engine.createObject("body");
    o.setLayer(EnemySideLayer);
    o.setPosition(at);
    o.setRotation(rot);
    auto& rb = o.addComponent<hb::RigidBody>();
    rb.setGravityScale(gravity);
    rb.setLinearDrag(0);
    rb.setAngularDrag(0);
    if (radius > 0) o.addComponent<hb::CircleCollider>(radius);
    rb.setMass(1);
    return rb;
  }

  hbtest::FighterWorld w{5};
};

TEST_F(BodyAids, StunDampingBrakesSidewaysAndSlowFalls) {
  struct Case {
    Vec2 v, after;
  };
  const Case cases[] = {
      {{5, -10}, {5 / 1.05f, -10 / 1.3f}}, // a slow fall is braked
      {{5, -25}, {5, -25}},                // a fast fall is left alone
      {{5, -20}, {5, -20}},                // exactly 20 counts as fast
      {{-4, 0}, {-4 / 1.05f, 0}},          // level: only sideways
      {{3, 6}, {3 / 1.05f, 6}},            // rising: only sideways
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v.x << ", " << c.v.y);
    hb::RigidBody& rb = body({0, 50});
    auto& damp = rb.object().addComponent<stunMove>();
    damp.rb = &rb;
    rb.setVelocity(c.v);
    w.step(1);
    EXPECT_NEAR(rb.velocity().x, c.after.x, 1e-4);
    EXPECT_NEAR(rb.velocity().y, c.after.y, 1e-4);
    w.engine.destroy(&rb.object());
    w.step(1);
  }
  // Without its body it does nothing.
  w.engine.createObject("empty").addComponent<stunMove>();
  w.step(2);
}

// The unsticking check on the player's fighter; a frozen body (no simulation) is still.
class UnStuck : public BodyAids {
protected:
  UnitLife& player(Vec2 at = {0, 0}) {
    PlayerDirection& pd = w.fighter("player", at);
    check = content::addUnStuck(pd.object());
    return *pd.Char;
  }
  static float rootY(UnitLife& u) { return u.object().position().y; }
  UnStuckPlayer* check = nullptr;
};

TEST_F(UnStuck, AStillBodyIsLiftedOneUnitPerStillPart) {
  UnitLife& u = player();
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->active);
  w.step(10);
  u.DesRigid();
  const float y0 = rootY(u), head0 = u.playDir->tete->position().y;
  w.step(50); // first check: recorded only
  EXPECT_EQ(rootY(u), y0);
  w.step(50); // none of the six parts moved in a second: six units up
  EXPECT_FLOAT_EQ(rootY(u), y0 + 6);
  EXPECT_NEAR(u.playDir->tete->position().y, head0 + 6, 1e-4) << "the parts go with it";
  w.step(50); // the lift itself counts as a move
  EXPECT_FLOAT_EQ(rootY(u), y0 + 6);
  w.step(50);
  EXPECT_FLOAT_EQ(rootY(u), y0 + 12);
}

TEST_F(UnStuck, EachStillPartCountsOnce) {
  // Parts moved by hand between two checks; the still ones each move the body one unit, up,
  // or down when the head is above height 20.
  struct Case {
    float at;  // root height
    int moved; // how many of the six parts (in check order) are moved between the checks
    float lift;
  };
  const Case cases[] = {{0, 0, 6}, {0, 4, 2}, {0, 5, 1}, {0, 6, 0}, {25, 3, -3}, {25, 6, 0}};
  float x = -30;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.at << ", " << c.moved << " moved");
    UnitLife& u = player({x += 10, c.at});
    w.step(1);
    u.DesRigid();
    check->cancelInvoke("CheckPos");
    PlayerDirection& pd = *u.playDir;
    check->CheckPos();
    const float y0 = rootY(u);
    hb::RigidBody* parts[] = {pd.Pied1.get(),  pd.Pied2.get(),  pd.tete.get(),
                              pd.main_1.get(), pd.main_2.get(), pd.rb.get()};
    for (int i = 0; i < c.moved; ++i) parts[i]->setPosition(parts[i]->position() + Vec2{0.05f, 0});
    check->CheckPos();
    EXPECT_FLOAT_EQ(rootY(u), y0 + c.lift);
  }
}

TEST_F(UnStuck, ADisabledCheckWithALongerListChecksOnlyTheSixParts) {
  PlayerDirection& pd = w.fighter("player", {0, 0});
  hb::log::Capture log;
  UnStuckPlayer* made = nullptr;
  {
    hb::Engine::BuildScope build(w.engine); // the authored lists are in place when it wakes
    made = &w.engine.createObject("unstuck").addComponent<UnStuckPlayer>();
    made->CharStat = pd.Char;
    made->PartPos.assign(9, {});
    made->PartPosOld.assign(2, {}); // shorter than the parts: never read out of range
    made->setEnabled(false);        // the checks run from creation all the same
  }
  UnStuckPlayer& unstuck = *made;
  EXPECT_TRUE(log.contains("only the first 6 are checked"));
  w.step(1);
  EXPECT_TRUE(unstuck.isInvoking("CheckPos"));
  EXPECT_EQ(unstuck.PartPos.size(), size_t(UnStuckPlayer::kParts));
  unstuck.cancelInvoke("CheckPos");
  const float y0 = pd.object().position().y;
  unstuck.CheckPos();
  EXPECT_EQ(pd.object().position().y, y0);
  hb::RigidBody* parts[] = {pd.Pied1.get(),  pd.Pied2.get(),  pd.tete.get(),
                            pd.main_1.get(), pd.main_2.get(), pd.rb.get()};
  pd.Char->DesRigid();
  for (hb::RigidBody* b : parts) b->setPosition(b->position() + Vec2{0.1f, 0});
  unstuck.CheckPos();
  EXPECT_EQ(pd.object().position().y, y0) << "every recorded part moved";
}

TEST_F(UnStuck, StunnedLyingFightingAndDeadBodiesAreLeftAlone) {
  struct Case {
    const char* what;
    void (*set)(UnitLife&);
  };
  const Case cases[] = {
      {"stunned", [](UnitLife& u) { u.StunActivate(100); }},
      {"lying",
       [](UnitLife& u) {
         u.playDir->state = 1;
         u.playDir->setEnabled(false); // nothing stands it up meanwhile
       }},
      {"fighting", [](UnitLife& u) { u.playDir->Combat = true; }},
      {"dead", [](UnitLife& u) { u.ApplyDamage(1000); }},
      {"switched off",
       [](UnitLife& u) { u.object().getComponent<UnStuckPlayer>()->active = false; }},
  };
  float x = -30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnitLife& u = player({x += 12, 0});
    w.step(1);
    c.set(u);
    u.DesRigid();
    const float y0 = rootY(u);
    w.step(150);
    EXPECT_EQ(rootY(u), y0);
  }
}

TEST_F(UnStuck, ChecksSurviveADeactivation) {
  UnitLife& u = player();
  w.step(120);
  // Deactivation drops delayed calls; coming back restarts the checks.
  u.object().setActive(false);
  EXPECT_FALSE(check->isInvoking("CheckPos"));
  w.step(5);
  u.object().setActive(true);
  EXPECT_TRUE(check->isInvoking("CheckPos"));
  u.DesRigid();
  const float y0 = rootY(u);
  w.step(100);
  EXPECT_FLOAT_EQ(rootY(u), y0 + 6);
}

TEST_F(BodyAids, AHeldObjectSitsOnTheHandAndTurnsAThirdOfTheWay) {
  hb::RigidBody& hand = body({1, 2}, 30);
  hb::RigidBody& held = body({0, 0}, 0);
  auto& grab = w.engine.createObject("grab").addComponent<grab_ab>();
  grab.main = &hand;
  grab.grabObject = &held;
  grab.diff = 6;
  w.step(1);
  EXPECT_NEAR(held.position().x, 1, 1e-3);
  EXPECT_NEAR(held.position().y, 2, 1e-3);
  EXPECT_NEAR(held.rotation(), (30 - 0 - 6) * 0.5f, 1e-2);
  EXPECT_NEAR(grab.actualDiff, 30, 1e-4);
  EXPECT_NEAR(held.velocity().sqrMagnitude(), 0, 1e-6) << "the move leaves no speed behind";
  // The absolute target settles at (hand - diff) / 3.
  w.step(60);
  EXPECT_NEAR(held.rotation(), (30 - 6) / 3.0f, 1e-2);
  EXPECT_NEAR(grab.actualDiff, 30 - 8, 1e-2);
  // Dropping the object stops the holding.
  grab.grabObject = nullptr;
  hand.setPosition({5, 5});
  w.step(2);
  EXPECT_NEAR(held.position().x, 1, 1e-3);
}

TEST_F(BodyAids, AFollowerSettlesAboveItsTargetAndDriftsWithout) {
  hb::SceneObject& target = w.engine.createObject("target");
  target.setPosition(Vec2{3, 1});
  hb::SceneObject& fx = w.engine.createObject("fx");
  auto& follow = fx.addComponent<suiveur>();
  follow.ObjectaSuivre = &target;
  follow.delay = 2;
  follow.speed = 5;
  w.step(1);
  // One step of 1/50 s at the speeds measured from the start.
  EXPECT_NEAR(follow.xpos, 15, 1e-4);
  EXPECT_NEAR(follow.ypos, 15, 1e-4);
  EXPECT_NEAR(fx.position().x, 0.3f, 1e-5);
  EXPECT_NEAR(fx.position().y, 0.3f, 1e-5);
  w.step(300);
  EXPECT_NEAR(fx.position().x, 3, 1e-3);
  EXPECT_NEAR(fx.position().y, 3, 1e-3) << "delay above the target";

  // The target goes while the follower is on its way: it keeps its last speeds.
  target.setPosition(Vec2{-7, 3});
  w.step(3);
  w.engine.destroy(&target);
  w.step(1);
  const Vec2 v{follow.xpos, follow.ypos};
  const Vec2 p0 = fx.position2();
  w.step(10);
  EXPECT_NEAR(fx.position2().x, p0.x + v.x * 0.2f, 1e-3);
  EXPECT_NEAR(fx.position2().y, p0.y + v.y * 0.2f, 1e-3);
}

TEST_F(BodyAids, AHeadBouncesOffTheGroundFasterThanItArrived) {
  struct Case {
    const char* what;
    bool bounce;
    bool groundTag;
  };
  const Case cases[] = {
      {"bouncing head on the ground", true, true},
      {"plain ball", false, true},
      {"bouncing head on an untagged block", true, false},
  };
  float x = -20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    x += 8;
    if (!c.groundTag) {
      hb::SceneObject& block = w.engine.createObject("block");
      block.setPosition(Vec2{x, 0.5f});
      auto& rb = block.addComponent<hb::RigidBody>();
      rb.setBodyType(hb::BodyType::Static);
      block.addComponent<hb::BoxCollider>(Vec2{2, 1});
    }
    const float floorY = c.groundTag ? 0 : 1;
    hb::RigidBody& head = body({x, floorY + 3}, 0, 0.18f, 1);
    if (c.bounce) head.object().addComponent<HeadAntiStun>().tete = &head;
    // The touch is the step whose velocity jumps up from a fall.
    float arrival = 0, after = 0;
    for (int i = 0; i < 100 && arrival == 0; ++i) {
      const float before = head.velocity().y;
      w.step(1);
      if (before < -1 && head.velocity().y > before + 1) {
        arrival = before;
        after = head.velocity().y;
      }
    }
    ASSERT_LT(arrival, -6) << "it fell about 2.8 units";
    if (c.bounce && c.groundTag)
      EXPECT_NEAR(after, -1.1f * arrival, 0.15f * -arrival) << "rebounds at 1.1 times";
    else
      EXPECT_LT(after, 0.5f) << "no rebound";
  }
}

TEST_F(BodyAids, TheRigCarriesTheHeadBounceAndHandMarkers) {
  for (const char* kind : {"player", "enemy"}) {
    SCOPED_TRACE(kind);
    PlayerDirection& pd = w.fighter(kind, {kind[0] == 'p' ? 0.0f : 6.0f, 0});
    auto* bounce = pd.tete->object().getComponent<HeadAntiStun>();
    ASSERT_NE(bounce, nullptr);
    EXPECT_EQ(bounce->tete.get(), pd.tete.get());
    EXPECT_EQ(bounce->unitChar.get(), pd.Char.get());
    for (hb::RigidBody* hand : {pd.main_1.get(), pd.main_2.get()}) {
      auto* m = hand->object().getComponent<Main>();
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->DirPLayer.get(), &pd);
    }
    // Rigs do not carry the unsticking check unless a level adds it.
    EXPECT_EQ(pd.object().getComponent<UnStuckPlayer>(), nullptr);
  }
}

} // namespace
