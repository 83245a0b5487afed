// The player's base punch on the real rig: a real punch on a standing enemy, the next-step
// resolution with its guard, the hand's tag and layer, sounds and objects.
#include <gtest/gtest.h>

#include <cmath>

#include "content/content.h"
#include "game/player/punch_pl.h"
#include "tests/game/core/attack/attack_fixture.h"

namespace {

using attacktest::AttackWorld;
using attacktest::put;
using hb::Vec2;

class Punching : public AttackWorld {
protected:
  Punching() {
    player = &w.fighter("player", {0, 0});
    punch = player->object().getComponent<PunchPl>();
    w.step(5);
  }
  // Runs the punch to its end (at most 80 steps); the number of steps it took.
  int runToEnd() {
    int n = 0;
    while (punch->enabled() && n < 80) {
      w.step(1);
      ++n;
    }
    return n;
  }
  PlayerDirection* player = nullptr;
  PunchPl* punch = nullptr;
};

TEST_F(Punching, TheRigCarriesTheBasePunchAndItsFist) {
  ASSERT_NE(punch, nullptr);
  EXPECT_FALSE(punch->enabled()) << "idle until fired";
  ASSERT_TRUE(punch->DataPunch) << "record PunchPl of punch.json";
  EXPECT_EQ(punch->playMove.get(), player);
  ASSERT_TRUE(punch->Hitbox);
  EXPECT_FALSE(punch->Hitbox->activeSelf());
  EXPECT_EQ(punch->Hitbox->parent(), &player->main_1->object());
  EXPECT_EQ(punch->Hitbox->layer(), PlayerSideHitboxLayer);
  auto* relay = punch->Hitbox->getComponent<HitBoxDefault>();
  ASSERT_NE(relay, nullptr);
  EXPECT_EQ(relay->Ability.get(), punch);
  EXPECT_EQ(enemyAt({30, 0}).object().getComponent<PunchPl>(), nullptr);
}

TEST_F(Punching, APunchOnAStandingEnemyLandsEverything) {
  PlayerDirection& enemy = enemyAt({1.05f, 0});
  w.step(10);
  const float hp = enemy.Char->MaxHp;
  const float x0 = enemy.rb->position().x;
  const Punch& rec = *punch->DataPunch;
  audio().clearPlays();
  player->direction = {1, 0};
  punch->setEnabled(true);
  bool tagged = false;
  w.probe([&] { tagged = tagged || player->main_1->object().compareTag(ObjectTag); });
  const int steps = runToEnd();
  EXPECT_EQ(steps, rec.AttackTime + rec.RecoveryTime - 2);
  EXPECT_FLOAT_EQ(enemy.Char->MaxHp, hp - rec.Damage) << "one hit (the guard holds repeats)";
  EXPECT_TRUE(enemy.Char->stun);
  EXPECT_GT(enemy.rb->position().x, x0 + 0.1f) << "knocked back along the aim";
  EXPECT_TRUE(audio().playCount("punch") + audio().playCount("hit") >= 1) << "PunchSound";
  EXPECT_GT(cam->powerCheck, 0) << "shake";
  bool particle = false;
  for (auto& p : pool->particleEffect) particle = particle || p->object().activeSelf();
  EXPECT_TRUE(particle);
  EXPECT_TRUE(tagged) << "the fist counts as an object while out";
  EXPECT_TRUE(player->main_1->object().compareTag(BodyPartTag));
  EXPECT_FALSE(player->Combat);
  EXPECT_TRUE(player->controlBras);
  EXPECT_TRUE(player->mainH_1->useLimits());
  EXPECT_FALSE(punch->Hitbox->activeSelf());
}

// The authored punch reaches a fighter standing anywhere from close to arm's length, on either
// side and at any moment of the idle hop, and its end-step lunge stays a short step.
TEST(PunchReach, TheAuthoredPunchReachesAStandingEnemyWithoutALongLunge) {
  struct World : AttackWorld {
    void TestBody() override {}
    using AttackWorld::enemyAt;
    using AttackWorld::w;
  };
  for (const int settle : {3, 17, 28})
    for (const float gap : {0.6f, 1.05f, 1.3f})
      for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(testing::Message()
                     << "settle " << settle << " gap " << gap << " side " << side);
        World t;
        PlayerDirection& me = t.w.fighter("player", {0, 0});
        auto* fist = me.object().getComponent<PunchPl>();
        ASSERT_TRUE(fist && fist->DataPunch);
        t.w.step(5);
        PlayerDirection& foe = t.enemyAt({gap * side, 0});
        t.w.step(settle);
        const float hp = foe.Char->MaxHp;
        me.direction = {side, 0};
        fist->setEnabled(true);
        float lunge = 0;
        for (int n = 1; n <= 60 && fist->enabled(); ++n) {
          const float before = me.rb2->position().x;
          t.w.step(1);
          if (n == fist->DataPunch->AttackTime) lunge = (me.rb2->position().x - before) * side;
        }
        EXPECT_LT(foe.Char->MaxHp, hp) << "the punch lands";
        EXPECT_LT(lunge, 0.3f) << "hip travel in the end step of the strike";
      }
}

// Contacts are reported (as the hit box does after a world step) from a probe that runs after
// the punch in the chosen steps.
TEST_F(Punching, ContactsResolveInTheNextStepAndThePunchRunsOn) {
  struct Case {
    int hitbox, prep, attack, recovery;
    std::vector<int> contacts; // steps of reports (victims A, B, A...)
    std::vector<int> landed;   // steps at which a hit lands
  };
  const Case cases[] = {
      {2, 4, 12, 4, {}, {}},         {2, 4, 12, 4, {2}, {3}}, {1, 3, 10, 2, {1}, {2}},
      {2, 4, 12, 5, {11}, {12}},     // the report of the resolution's eve lands with it
      {2, 4, 14, 3, {3, 5}, {4}},    // within 0.05 s: ignored
      {2, 4, 14, 3, {3, 8}, {4, 9}}, // later: a second hit
  };
  PlayerDirection& a = enemyAt({20, 0});
  PlayerDirection& b = enemyAt({26, 0});
  a.Char->MaxHp = b.Char->MaxHp = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "A" << c.attack << " contacts " << c.contacts.size());
    punch->DataPunch = record(c.hitbox, c.prep, c.attack, c.recovery);
    std::vector<int> landed;
    int n = 0;
    bool controlAtEnd = true;
    float total = a.Char->MaxHp + b.Char->MaxHp;
    auto& probe = w.probe([&] {
      ++n;
      const float now = a.Char->MaxHp + b.Char->MaxHp;
      if (now < total) landed.push_back(n);
      total = now;
      // Read in the end step itself: a foot landing later in the step takes control again.
      if (!punch->enabled() && controlAtEnd) controlAtEnd = player->control;
      for (size_t i = 0; i < c.contacts.size(); ++i)
        if (c.contacts[i] == n) {
          PlayerDirection& v = i % 2 ? b : a;
          punch->contactEnnemy(v.Char.get(), v.tete.get());
        }
    });
    player->direction = {1, 0};
    player->control = true;
    punch->setEnabled(true);
    const int steps = runToEnd();
    EXPECT_EQ(steps, c.attack + c.recovery - 2) << "hit or miss, the punch ends after recovery";
    EXPECT_EQ(landed, c.landed);
    EXPECT_FALSE(controlAtEnd);
    probe.fn = nullptr;
    w.engine.destroy(&probe.object());
    a.Char->RemoveStun();
    b.Char->RemoveStun();
    w.step(5);
  }
}

TEST_F(Punching, AbortPutsTheHandBackOnItsBodyLayerAndANormalEndDoesNot) {
  punch->DataPunch = record(1, 2, 6, 3);
  player->direction = {1, 0};
  punch->setEnabled(true);
  w.step(2);
  player->main_1->object().setLayer(LooseObjectLayer);
  runToEnd();
  EXPECT_EQ(player->main_1->object().layer(), LooseObjectLayer);
  EXPECT_TRUE(player->main_1->object().compareTag(BodyPartTag));

  punch->setEnabled(true);
  w.step(2);
  ASSERT_TRUE(player->main_1->object().compareTag(ObjectTag));
  punch->StunInCombat();
  EXPECT_FALSE(punch->enabled());
  EXPECT_EQ(player->main_1->object().layer(), PlayerSideLayer);
  EXPECT_TRUE(player->main_1->object().compareTag(BodyPartTag));
  EXPECT_FALSE(punch->Hitbox->activeSelf());
  EXPECT_EQ(punch->time, 0);
  EXPECT_FALSE(player->Combat);
  EXPECT_TRUE(player->mainH_2->useLimits());
}

TEST_F(Punching, StunnedOwnerAborts) {
  punch->DataPunch = record(1, 3, 10, 3);
  player->direction = {1, 0};
  punch->setEnabled(true);
  w.step(2);
  player->Char->StunActivate(2);
  w.step(1);
  EXPECT_FALSE(punch->enabled());
  EXPECT_EQ(punch->time, 0);
  EXPECT_FALSE(player->Combat);
}

TEST_F(Punching, PunchSoundIgnoresTheEffectsSwitchAndFadesWithDistance) {
  punch->DataPunch = record(1, 2, 6, 3);
  punch->init();
  source->priority = 127;
  struct Case {
    Vec2 cameraAt;
    float volume;
  };
  const Vec2 torso = player->rb->position();
  const Case cases[] = {{torso, 1}, {torso + Vec2{30, 0}, 0.7f}, {torso + Vec2{0, 60}, 0}};
  for (const Case& c : cases) {
    cam->object().setPosition(hb::Vec3{c.cameraAt, -10});
    audio().clearPlays();
    punch->PunchSound();
    ASSERT_EQ(audio().plays().size(), 1u);
    EXPECT_NEAR(audio().plays()[0].volume, c.volume, 1e-3f);
  }
}

TEST_F(Punching, AnObjectIsPushedAtFiftyAndAPartWithNoLifeHurtsNobody) {
  punch->DataPunch = record(1, 2, 8, 3);
  hb::SceneObject& crate = probeBody("crate", 0);
  hb::RigidBody* body = crate.getComponent<hb::RigidBody>();
  Vec2 pushed;
  int n = 0;
  w.probe([&] {
    ++n;
    if (n == 2) punch->contactObject(body);
    if (n == 3) pushed = body->velocity();
    if (n == 4) punch->contactEnnemy(nullptr, body);
  });
  player->direction = {0.6f, 0.8f};
  punch->setEnabled(true);
  runToEnd();
  EXPECT_NEAR(pushed.x, 30, 1e-3f);
  EXPECT_NEAR(pushed.y, 40, 1e-3f);
  EXPECT_FALSE(punch->enabled());
  EXPECT_FALSE(punch->hitthings);
}

TEST_F(Punching, RigAndSandboxPunchThroughTheRealFist) {
  // The sandbox itself: the player's fist reaches an enemy walked up to it.
  hb::Engine e;
  content::registerAll();
  e.service<hb::Platform>().setDataFolder(w.data.path());
  ASSERT_TRUE(e.loadSceneNow("sandbox"));
  auto* list = e.findFirst<weaponList>(true);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(int(list->particleEffect.size()), content::HitParticleCount);
  hb::SceneObject* playerObj = e.findByName("Player");
  hb::SceneObject* enemyObj = e.findByName("Enemy");
  ASSERT_TRUE(playerObj && enemyObj);
  auto* me = playerObj->getComponent<PlayerDirection>();
  auto* foe = enemyObj->getComponent<PlayerDirection>();
  auto* fist = playerObj->getComponent<PunchPl>();
  ASSERT_TRUE(me && foe && fist);
  // The enemies stand still (their controllers would walk up and strike on their own).
  for (auto* m : e.findAll<ennemyManag>(true)) {
    m->cancelInvoke();
    m->setEnabled(false);
  }
  e.runSteps(20);
  // Stand the enemy just left of the player and punch left.
  const Vec2 shift = me->rb2->position() - foe->rb2->position() + Vec2{-1.15f, 0};
  enemyObj->setPosition(enemyObj->position2() + shift);
  e.runSteps(10);
  const float hp = foe->Char->MaxHp;
  me->direction = {-1, 0};
  fist->setEnabled(true);
  for (int i = 0; i < 60 && fist->enabled(); ++i) e.runSteps(1);
  EXPECT_FALSE(fist->enabled());
  EXPECT_LT(foe->Char->MaxHp, hp);
  EXPECT_TRUE(foe->Char->stun);
}

} // namespace
