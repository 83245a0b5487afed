// The parts around a character's life on the real rig: the health bar, the corpse and its death
// puff, the boss's stun protection and the player's rage meter.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>

#include "content/enemies/enemy_kinds.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/pied.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/active_death.h"
#include "game/core/life/after_death.h"
#include "game/core/life/boss_anti_stun.h"
#include "game/core/life/health_bar.h"
#include "game/core/life/rage_manag.h"
#include "game/core/life/unit_life.h"
#include "game/world/flow/game_manage.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

// A flat floor with the faction registry and the shared audio source; fighters come from the
// real rig templates.
class LifeAids : public ::testing::Test {
protected:
  LifeAids() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
  }

  UnitLife& fighter(const std::string& kind = "enemy", Vec2 at = {0, 0}) {
    return *w.fighter(kind, at).Char;
  }
  static HealthBar& bar(UnitLife& u) { return *u.healthBar; }
  static bool shown(UnitLife& u) { return u.healthBar->object().activeSelf(); }
  // Steps until pred holds, at most limit; returns how many ran (limit + 1 when it never held).
  template <class P> long long stepsUntil(P pred, long long limit) {
    for (long long n = 1; n <= limit; ++n) {
      w.step(1);
      if (pred()) return n;
    }
    return limit + 1;
  }

  hbtest::FighterWorld w{7};
};

TEST_F(LifeAids, EveryFighterCarriesItsBarAndCorpse) {
  for (const char* kind : {"player", "enemy", "ally"}) {
    SCOPED_TRACE(kind);
    UnitLife& u = fighter(kind, {float(std::string(kind).size()) * 5, 0});
    ASSERT_TRUE(u.healthBar);
    ASSERT_TRUE(u.deathScript);
    EXPECT_EQ(u.healthBar->CharData.get(), &u);
    EXPECT_EQ(u.deathScript->character.get(), &u);
    EXPECT_FALSE(u.deathScript->enabled()) << "the corpse waits for the death";
    // Only the player's bar is up at creation; the others show when hit.
    EXPECT_EQ(shown(u), u.Joueur);
    EXPECT_EQ(u.object().getComponent<rageManag>() != nullptr, u.Joueur);
  }
}

TEST_F(LifeAids, AnEnemyReleasedFromAGroupWakesWithItsBarHidden) {
  const Vec2 at[] = {{8, 0}};
  hb::SceneObject& group = content::buildEnemyGroup(w.engine, "group", "enemy", at);
  w.step(5);
  group.setActive(true);
  UnitLife* u = group.getComponentInChildren<UnitLife>();
  ASSERT_NE(u, nullptr);
  EXPECT_FALSE(shown(*u));
  u->ApplyDamage(1);
  EXPECT_TRUE(shown(*u));
  w.step(1);
  EXPECT_TRUE(shown(*u)) << "no late wake hides it again";
}

TEST_F(LifeAids, AHitShowsTheBarForOneHundredAndOneSteps) {
  UnitLife& u = fighter("enemy");
  HealthBar& b = bar(u);
  w.step(20);
  ASSERT_FALSE(shown(u));
  u.ApplyDamage(12); // 30 -> 18: ratio 0.6
  ASSERT_TRUE(shown(u));
  EXPECT_EQ(b.lifetime, 100);
  // Placed in the step above the head, the fill's pivot at q - 1 and the fill scaled by q.
  hb::Vec3 head, at;
  auto& look = w.probe([&] {
    head = u.playDir->tete->object().position();
    at = b.object().position();
  });
  w.step(1);
  look.setEnabled(false);
  EXPECT_NEAR(at.x, head.x, 1e-5);
  EXPECT_NEAR(at.y, head.y + 3, 1e-5);
  EXPECT_NEAR(b.life->localPosition().x, 0.6f - 1, 1e-6);
  EXPECT_EQ(b.bar->localScale(), (hb::Vec3{0.6f, 1, 0}));
  // The fill's left end stays where the full bar starts.
  const float half = b.object().lossyScale().x;
  EXPECT_NEAR(b.bar->position().x - half * 0.6f, b.object().position().x - half, 1e-4);

  w.step(100);
  EXPECT_TRUE(shown(u)) << "still up after 101 steps";
  w.step(1);
  EXPECT_FALSE(shown(u)) << "hidden in the 102nd";

  // A later hit shows it again for the full time.
  u.ApplyDamage(3);
  EXPECT_TRUE(shown(u));
  EXPECT_EQ(stepsUntil([&] { return !shown(u); }, 200), 102);
}

TEST_F(LifeAids, ThePlayersBarStaysUpAtFortyPercentOrLess) {
  struct Case {
    float damage;
    bool staysUp;
  };
  // 100 health: exactly 40 % never hides, 40.1 % hides like any bar.
  const Case cases[] = {{60, true}, {59.9f, false}, {80, true}, {10, false}};
  float x = -20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    UnitLife& p = fighter("player", {x += 10, 0});
    ASSERT_EQ(p.MAXHPt, 100);
    EXPECT_TRUE(shown(p));
    // The bar shown at the start hides after its 2 s like any other.
    EXPECT_EQ(stepsUntil([&] { return !shown(p); }, 200), 102);
    p.ApplyDamage(c.damage);
    EXPECT_TRUE(shown(p));
    w.step(300);
    EXPECT_EQ(shown(p), c.staysUp);
  }
}

TEST_F(LifeAids, TheBarHidesForGoodBelowZeroHealth) {
  UnitLife& u = fighter("enemy");
  u.ApplyDamage(10);
  w.step(5);
  ASSERT_TRUE(shown(u));
  // The killing blow does not redraw the bar; health below 0 takes it down at once.
  u.ApplyDamage(25);
  ASSERT_TRUE(u.InstantDeath);
  w.step(1);
  EXPECT_FALSE(shown(u));
  EXPECT_GT(bar(u).lifetime, 0) << "hidden by the health, not by its time";
}

TEST_F(LifeAids, ABarWithoutMaximumHealthDrawsEmpty) {
  UnitLife& u = fighter("enemy");
  u.MAXHPt = 0;
  u.ApplyDamage(1);
  w.step(1);
  EXPECT_EQ(bar(u).ratio(), 0);
  EXPECT_TRUE(std::isfinite(bar(u).life->localPosition().x));
}

TEST_F(LifeAids, ACorpseFreezesAfterTwoStillSecondsAndGoesFiveSecondsLater) {
  UnitLife& u = fighter("enemy");
  hb::Ref<hb::SceneObject> root = &u.object();
  ActiveDeath& corpse = *u.deathScript;
  w.step(25);
  u.ApplyDamage(1000);
  ASSERT_TRUE(corpse.enabled());

  // The corpse freezes on the 100th still step in a row after its last movement.
  long long step = 0, lastMoving = 0;
  auto& watch = w.probe([&] {
    ++step;
    if (corpse.time == 0) lastMoving = step;
  });
  const long long frozeAt = stepsUntil([&] { return !corpse.enabled(); }, 1500);
  ASSERT_LE(frozeAt, 1500) << "the corpse never came to rest";
  EXPECT_EQ(frozeAt - lastMoving, 100);
  EXPECT_EQ(corpse.time, 100);
  for (hb::RigidBody* b : root->getComponentsInChildren<hb::RigidBody>())
    EXPECT_FALSE(b->simulated()) << b->object().name();
  watch.setEnabled(false);
  std::cout << "[corpse] frozen " << frozeAt << " steps after the death\n";

  // Removed 5 s (250 steps) after the freeze; the registry is already clean.
  w.step(248);
  ASSERT_TRUE(root);
  w.step(3);
  EXPECT_FALSE(root);
  EXPECT_EQ(w.engine.findFirst<GameManage>()->ennemyCount(), 0);
}

TEST_F(LifeAids, TheDeathPuffShowsAtTheTorsoOnce) {
  UnitLife& u = fighter("enemy", {3, 0});
  AfterDeath* puff = u.object().getComponent<AfterDeath>();
  ASSERT_NE(puff, nullptr);
  ASSERT_TRUE(puff->effect);
  EXPECT_FALSE(puff->enabled());
  EXPECT_FALSE(puff->effect->activeSelf());
  w.step(10);
  u.ApplyDamage(1000);
  w.step(1); // the corpse switches the puff on
  EXPECT_TRUE(puff->enabled());
  EXPECT_FALSE(u.deathScript->type) << "the effects are switched on once";
  const Vec2 torso = u.playDir->rb->position();
  w.step(1); // the puff plays at the torso and switches itself off
  EXPECT_FALSE(puff->enabled());
  ASSERT_TRUE(puff->effect->activeSelf());
  EXPECT_NEAR((puff->effect->position2() - torso).magnitude(), 0, 0.5f);
  w.step(1);
  EXPECT_GT(puff->effect->getComponent<hb::ParticleSystem>()->particleCount(), 0);
  // The burst ends and its object goes back to sleep.
  w.step(100);
  EXPECT_FALSE(puff->effect->activeSelf());
}

TEST_F(LifeAids, AKnockedCorpseKeepsMovingAndItsBodyPartsStayOff) {
  UnitLife& u = fighter("enemy");
  PlayerDirection& body = *u.playDir;
  ActiveDeath& corpse = *u.deathScript;
  w.step(10);
  u.ApplyDamage(1000);
  // Something keeps shoving the torso; whatever switches a leg or a balance back on is undone.
  bool shove = true, revive = true;
  w.probe([&] {
    if (!shove) return;
    body.rb->setVelocity({2, 1});
    if (!revive) return;
    body.jambe_1->setEnabled(true);
    body.corpsScript1->setEnabled(true);
  });
  w.step(400);
  EXPECT_TRUE(corpse.enabled()) << "never frozen while knocked around";
  EXPECT_EQ(corpse.time, 0);
  revive = false;
  w.step(1);
  EXPECT_FALSE(body.jambe_1->enabled());
  EXPECT_FALSE(body.corpsScript1->enabled());
  for (hb::Component* c : {static_cast<hb::Component*>(body.corpsScript2.get()),
                           static_cast<hb::Component*>(body.jambe_2.get()),
                           static_cast<hb::Component*>(body.piedScript1.get()),
                           static_cast<hb::Component*>(body.piedScript2.get())})
    EXPECT_FALSE(c->enabled());
  shove = false;
  EXPECT_LE(stepsUntil([&] { return !corpse.enabled(); }, 1500), 1500);
}

TEST_F(LifeAids, ThePlayersCorpseFreezesButStays) {
  UnitLife& p = fighter("player");
  hb::Ref<hb::SceneObject> root = &p.object();
  w.step(10);
  p.ApplyDamage(1000);
  ASSERT_LE(stepsUntil([&] { return !p.deathScript->enabled(); }, 1500), 1500);
  w.step(600);
  EXPECT_TRUE(root);
  // Nothing lifts a dead player: the unsticking check leaves corpses alone.
  const float y = root->position().y;
  w.step(300);
  EXPECT_EQ(root->position().y, y);
}

// A boss's protection, on a fighter given the component as boss content does.
class BossAids : public LifeAids {
protected:
  BossAids() : boss(fighter("enemy")) {
    glow = &w.engine.createObject("glow", &boss.object());
    glow->setActive(false);
    anti = &boss.object().addComponent<BossAntiStun>();
    anti->chara = &boss;
    anti->effect = glow;
    boss.boss = true;
    w.step(5);
  }
  // Seconds since the stun, at the steps the test looks at.
  void until(float s) {
    w.step(std::lround(s * 50) - stepsDone);
    stepsDone = std::lround(s * 50);
  }

  UnitLife& boss;
  hb::SceneObject* glow = nullptr;
  BossAntiStun* anti = nullptr;
  long stepsDone = 0;
};

TEST_F(BossAids, AStunIsFollowedByTwoSecondsOfProtection) {
  boss.StunActivate(5); // 2.94 s
  until(0.02f);
  EXPECT_TRUE(anti->AngryAntiStun);
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_FALSE(boss.ANTI_Stun);
  // Before 0.5 s a new stun still re-times the running one.
  until(0.3f);
  boss.StunActivate(1); // ends 0.59 s from now
  until(0.56f);
  EXPECT_TRUE(boss.ANTI_Stun);
  // Protected: this stun is ignored and the running one ends on its own.
  boss.StunActivate(5);
  until(0.86f);
  EXPECT_TRUE(boss.stun);
  until(0.92f);
  EXPECT_FALSE(boss.stun);
  boss.StunActivate(3);
  EXPECT_FALSE(boss.stun) << "no stun while protected";
  until(2.48f);
  EXPECT_TRUE(boss.ANTI_Stun);
  EXPECT_TRUE(glow->activeSelf());
  until(2.56f);
  EXPECT_FALSE(boss.ANTI_Stun);
  EXPECT_FALSE(anti->AngryAntiStun);
  EXPECT_FALSE(glow->activeSelf());
  // From 2.5 s the boss can be stunned again, which starts a new cycle.
  boss.StunActivate(2);
  EXPECT_TRUE(boss.stun);
  until(2.58f);
  EXPECT_TRUE(anti->AngryAntiStun);
  until(3.14f);
  EXPECT_TRUE(boss.ANTI_Stun);
}

TEST_F(BossAids, ASecondStunDuringTheCycleKeepsTheCyclesClock) {
  boss.StunActivate(2);
  until(0.4f);
  ASSERT_TRUE(anti->AngryAntiStun);
  boss.StunActivate(2); // re-times the stun; the cycle runs on from the first one
  EXPECT_TRUE(boss.stun);
  until(0.46f);
  EXPECT_FALSE(boss.ANTI_Stun);
  until(0.56f);
  EXPECT_TRUE(boss.ANTI_Stun);
  until(2.48f);
  EXPECT_TRUE(boss.ANTI_Stun);
  until(2.56f);
  EXPECT_FALSE(boss.ANTI_Stun);
  EXPECT_FALSE(anti->AngryAntiStun);
}

TEST_F(BossAids, ADeadBossLosesItsProtection) {
  boss.StunActivate(2);
  until(0.6f);
  ASSERT_TRUE(boss.ANTI_Stun);
  boss.ApplyDamage(1000);
  ASSERT_LT(boss.MaxHp, 0);
  until(0.62f);
  EXPECT_FALSE(boss.ANTI_Stun);
  EXPECT_FALSE(anti->AngryAntiStun);
  EXPECT_FALSE(glow->activeSelf());
}

TEST_F(LifeAids, RageDrainsBelowFullAndLocksWhenFull) {
  UnitLife& p = fighter("player");
  rageManag& rage = *p.object().getComponent<rageManag>();
  ASSERT_TRUE(rage.bar);
  ASSERT_TRUE(rage.sp);
  const hb::Color magenta{1, 0, 1, 1}, black = hb::Color::black();
  struct Case {
    float start, after1;
    hb::Color colour;
  };
  const Case cases[] = {
      {1, 1.05f, magenta},    {1.2f, 1.05f, magenta}, {0.9999f, 0.9995f, black},
      {0.5f, 0.4996f, black}, {0, 0, black},          {-0.3f, 0, black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    rage.Rage = c.start;
    w.step(1);
    EXPECT_NEAR(rage.Rage, c.after1, 1e-6);
    EXPECT_EQ(rage.sp->color, c.colour);
  }
  // The bar floats 2 above the head, as wide as the meter.
  rage.Rage = 0.7f;
  hb::Vec3 head, at;
  auto& look = w.probe([&] {
    head = p.playDir->tete->object().position();
    at = rage.bar->position();
  });
  w.step(1);
  look.setEnabled(false);
  EXPECT_NEAR(at.y, head.y + 2, 1e-5);
  EXPECT_NEAR(at.x, head.x, 1e-5);
  EXPECT_EQ(rage.bar->localScale(), (hb::Vec3{0.7f, 0.2f, 0}));

  // Half a meter lasts 25 s; a full one stays full.
  rage.Rage = 0.5f;
  const long long n = stepsUntil([&] { return rage.Rage <= 0; }, 2000);
  EXPECT_NEAR(double(n), 1250, 2);
  rage.Rage = 1;
  w.step(500);
  EXPECT_FLOAT_EQ(rage.Rage, 1.05f);
}

} // namespace
