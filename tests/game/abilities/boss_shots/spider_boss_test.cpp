// The spider boss on a real rig: the grab's aim (the steering, or now and then an upward
// diagonal), the hand shot off its arm that latches on the ground and reels the body in, the
// hand back on its joint at every end with the grip stood down (a stun included), the latch
// on an opponent that throws it on and hurts it once, the hit box's hit that knocks, hurts and
// recovers with the hand still out; the bombs and shields by health, the one
// bomb reused, and the timers stopping after death.
#include <cmath>

#include <gtest/gtest.h>

#include "content/bosses/spider_boss.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/effectors.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_strip.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/boss/bomb_boss.h"
#include "game/abilities/boss/spider_grab.h"
#include "game/abilities/boss/spider_touch.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "game/world/objects/bomb_timer.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

class SpiderBoss : public ::testing::Test {
protected:
  SpiderBoss() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
  }
  hb::SceneObject& boss(Vec2 at = {0, 0}) {
    hb::SceneObject& o = w.stoppedKind(content::SpiderBossTemplate, at);
    w.step(10);
    return o;
  }
  // Starts a use aimed along d and returns once its aim is not the upward diagonal (a stun
  // cuts a diagonal draw and the use starts again).
  void startStraight(spiderGrab& g, Vec2 d) {
    UnitLife& life = *g.playMove->Char;
    for (int i = 0; i < 12; ++i) {
      g.playMove->direction = d;
      g.setEnabled(true);
      w.step(1);
      if (std::abs(g.dirHit.y - d.normalized().y) < 1e-4f) return;
      life.stun = true;
      w.step(1);
      life.stun = false;
    }
    FAIL() << "no straight aim drawn";
  }
  static void expectHandHome(const spiderGrab& g) {
    EXPECT_TRUE(g.handJoint()->enabled());
    EXPECT_TRUE(g.handJoint()->useLimits());
    EXPECT_FALSE(g.line->object().activeSelf());
    EXPECT_FALSE(g.boxMain->enabled());
    EXPECT_FALSE(g.grabArm[0]->shoot) << "the grip is stood down";
    EXPECT_FALSE(g.grabArm[0]->contact);
  }
  hbtest::FighterWorld w{11};
};

TEST_F(SpiderBoss, AimIsTheSteeringOrAnUpwardDiagonal) {
  hb::SceneObject& o = boss();
  auto& g = *o.getComponent<spiderGrab>();
  UnitLife& life = *g.playMove->Char;
  int straight = 0, diagonal = 0;
  for (int i = 0; i < 40; ++i) {
    g.playMove->direction = {0.8f, -0.6f};
    g.setEnabled(true);
    w.step(1);
    if (std::abs(g.dirHit.x - 0.8f) < 1e-4f && std::abs(g.dirHit.y + 0.6f) < 1e-4f) {
      ++straight;
    } else {
      ++diagonal;
      EXPECT_NEAR(std::abs(g.dirHit.x), g.dirHit.y, 1e-4f) << "45 degrees up";
      EXPECT_NEAR(g.dirHit.y, std::sqrt(0.5f), 1e-4f);
    }
    life.stun = true;
    w.step(1);
    life.stun = false;
    EXPECT_FALSE(g.enabled());
  }
  EXPECT_GT(straight, diagonal);
  EXPECT_GT(diagonal, 0);
}

TEST_F(SpiderBoss, HandLatchesOnTheGroundAndReelsTheBodyIn) {
  hb::SceneObject& o = boss();
  auto& g = *o.getComponent<spiderGrab>();
  spiderTouch& grip = *g.grabArm[0];
  const Punch& r = *g.DataPunch;
  PlayerDirection& pd = *g.playMove;
  const float startX = pd.rb->position().x;
  startStraight(g, {1, -0.35f});
  EXPECT_EQ(g.sp->color, spiderGrab::kAimColor);
  EXPECT_TRUE(grip.shoot);
  bool latched = false;
  Vec2 anchor{};
  int steps = 1;
  while (g.enabled() && steps < r.AttackTime + 5) {
    w.step(1), ++steps;
    if (steps == r.HitboxTime + 1) {
      EXPECT_FALSE(g.handJoint()->enabled()) << "the hand flies free";
      EXPECT_TRUE(g.line->object().activeSelf());
    }
    if (grip.contact && !latched) latched = true, anchor = g.hand()->position();
  }
  ASSERT_TRUE(latched);
  EXPECT_GT(anchor.x, startX + 1.5f);
  EXPECT_LT(steps, r.AttackTime) << "the reel brought the end forward";
  EXPECT_GT(pd.rb->position().x, startX + 1) << "the body was reeled towards the hand";
  expectHandHome(g);
  EXPECT_EQ(g.sp->color, spiderGrab::kRestColor);
  EXPECT_FALSE(pd.Combat);
  // Back on its arm, the hand is left alone: no return force keeps pushing it.
  w.step(100);
  EXPECT_LT((g.hand()->position() - g.handArm()->position()).magnitude(), 1.5f);
}

TEST_F(SpiderBoss, StunBringsTheFlyingHandBack) {
  hb::SceneObject& o = boss();
  auto& g = *o.getComponent<spiderGrab>();
  const Punch& r = *g.DataPunch;
  startStraight(g, {0.3f, 1});
  w.step(r.HitboxTime + 3);
  ASSERT_FALSE(g.handJoint()->enabled());
  g.playMove->Char->stun = true;
  w.step(1);
  EXPECT_FALSE(g.enabled());
  EXPECT_EQ(g.time, 0);
  expectHandHome(g);
  w.step(100);
  EXPECT_LT((g.hand()->position() - g.handArm()->position()).magnitude(), 1.5f);
}

TEST_F(SpiderBoss, LatchOnAnOpponentThrowsItOnAndHurtsItOnce) {
  PlayerDirection& player = w.fighter("player", {6, 0});
  hb::SceneObject& o = boss();
  auto& g = *o.getComponent<spiderGrab>();
  spiderTouch& grip = *g.grabArm[0];
  const Punch& r = *g.DataPunch;
  startStraight(g, {1, 0});
  w.step(r.HitboxTime);
  UnitLife& victim = *player.Char;
  const float hp = victim.MaxHp;
  const Vec2 v0 = player.rb->velocity();
  grip.onTriggerEnter(*player.rb->attachedColliders()[0]);
  EXPECT_TRUE(grip.contact && grip.contactPlayer);
  EXPECT_EQ(grip.chara.get(), &victim);
  EXPECT_EQ(grip.forceReturn, 0);
  EXPECT_NEAR(player.rb->velocity().x - v0.x,
              spiderTouch::kThrowImpulse / player.rb->mass() * g.dirHit.x, 0.5f);
  EXPECT_EQ(victim.MaxHp, hp) << "the hurt comes with the next step";
  w.step(1);
  EXPECT_FALSE(grip.contactPlayer);
  EXPECT_FLOAT_EQ(victim.MaxHp, hp - r.Damage);
  EXPECT_TRUE(victim.stun);
  w.step(2);
  EXPECT_FLOAT_EQ(victim.MaxHp, hp - r.Damage) << "once";
}

TEST_F(SpiderBoss, HitBoxHitKnocksHurtsAndRecoversWithTheHandOut) {
  PlayerDirection& player = w.fighter("player", {6, 0});
  hb::SceneObject& o = boss();
  auto& g = *o.getComponent<spiderGrab>();
  const Punch& r = *g.DataPunch;
  startStraight(g, {1, 0});
  w.step(r.HitboxTime);
  UnitLife& victim = *player.Char;
  const float hp = victim.MaxHp;
  g.contactEnnemy(&victim, player.rb.get()); // what the hand's hit box reports
  w.step(1);
  EXPECT_FLOAT_EQ(victim.MaxHp, hp - r.Damage);
  EXPECT_TRUE(victim.stun);
  EXPECT_GT(player.rb->velocity().x, r.knockbackTouch / 2) << "knocked along the aim";
  ASSERT_TRUE(g.enabled()) << "a hit goes into recovery";
  EXPECT_GT(g.timeRecovery, 0);
  EXPECT_EQ(g.sp->color, spiderGrab::kRestColor);
  EXPECT_FALSE(g.boxMain->enabled());
  EXPECT_FALSE(g.handJoint()->enabled()) << "the hand stays out through the recovery";
  EXPECT_LE(w.stepWhileEnabled(g), r.RecoveryTime);
  expectHandHome(g);
  EXPECT_FALSE(g.playMove->Combat);
  EXPECT_TRUE(g.playMove->controlBras);
}

class SpiderBombs : public SpiderBoss {
protected:
  SpiderBombs() : o(boss()), bombs(*o.getComponent<bombBoss>()), life(*bombs.chara) {}
  bool bombOut() const { return bombs.bombs->object().activeSelf(); }
  hb::SceneObject& o;
  bombBoss& bombs;
  UnitLife& life;
};

TEST_F(SpiderBombs, BombsAndShieldsStartByHealthLost) {
  struct Case {
    float ratio;
    bool bomb, shield;
  };
  for (Case c : {Case{1, false, false}, Case{0.95f, false, false}, Case{0.93f, true, false},
                 Case{0.85f, true, true}}) {
    SCOPED_TRACE(c.ratio);
    bombs.bombs->object().setActive(false);
    bombs.shield = false;
    life.MaxHp = life.MAXHPt * c.ratio;
    bombs.bombCreate();
    EXPECT_EQ(bombOut(), c.bomb);
    EXPECT_EQ(bombs.shield, c.shield);
    if (c.bomb) {
      hb::SceneObject& b = bombs.bombs->object();
      EXPECT_EQ(b.layer(), EnemySideHitboxLayer);
      EXPECT_TRUE(b.compareTag(ObjectTag));
      EXPECT_EQ(b.getComponent<BombTimer>()->explosion->layer(), EnemySideHitboxLayer);
      EXPECT_LT((bombs.bombs->position() - life.centre->position()).magnitude(), 0.1f);
    }
  }
}

TEST_F(SpiderBombs, TimersThrowTheOneBombRaiseShieldsAndStopAfterDeath) {
  life.MaxHp = life.MAXHPt * 0.8f;
  w.step(200); // the first bomb tick at 4 s
  ASSERT_TRUE(bombOut());
  EXPECT_TRUE(bombs.shield);
  w.step(50); // the shield at 5 s
  EXPECT_TRUE(bombs.Shield->activeSelf());
  EXPECT_EQ(bombs.ae->colliderMask & hb::layerBit(PlayerSideLayer), hb::layerBit(PlayerSideLayer));
  // Re-armed far away, the bomb is still out at the next tick: it is brought back.
  hb::SceneObject& b = bombs.bombs->object();
  b.setActive(false);
  bombs.bombs->setPosition(life.centre->position() + Vec2{8, 0});
  b.setActive(true);
  w.step(145); // the tick at 8 s
  ASSERT_TRUE(bombOut());
  EXPECT_LT((bombs.bombs->position() - life.centre->position()).magnitude(), 2);
  // Dead: the next tick throws one more bomb, then nothing comes again.
  life.MaxHp = 0;
  b.setActive(false);
  w.step(200);
  EXPECT_TRUE(bombOut());
  b.setActive(false);
  bombs.Shield->setActive(false);
  w.step(500);
  EXPECT_FALSE(bombOut());
  EXPECT_FALSE(bombs.Shield->activeSelf());
}

} // namespace
