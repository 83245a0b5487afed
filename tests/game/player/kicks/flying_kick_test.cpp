// The flying kick (power 1) on the real rig, equipped by the player's controller from its real
// template: the parts moved onto the feet, the run-up measure and the resolution step it sets,
// the plain and the held end, the contact rules, a hit, the grab, carry and throw of an enemy
// and of an object, the bounce and the abort.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/particle_system.h"
#include "game/core/attack/hit_box.h"
#include "game/core/life/self_dam.h"
#include "tests/game/player/kicks/kick_fixture.h"

namespace {

using hb::Vec2;
using kicktest::KickOverFloor;
using kicktest::KickWorld;
using kicktest::Scripts;

void expectNear(Vec2 a, Vec2 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

TEST_F(KickWorld, EquippingPutsBootsHitBoxesAndTrailsOnTheFeetAndRemovingDestroysThem) {
  ASSERT_NE(kick, nullptr) << "power 1 should be the flying kick's Hit_one1";
  EXPECT_EQ(cc->weaponTypeAbility.at(8), content::FlyingKickTemplate);
  EXPECT_EQ(kick->object().parent(), &player->tete->object());
  EXPECT_EQ(kick->DataPunch, content::punchRecord(content::FlyingKickRecord));
  EXPECT_EQ(kick->cc.get(), cc);
  EXPECT_EQ(kick->playMove.get(), player);
  EXPECT_FALSE(kick->enabled());
  ASSERT_EQ(kick->Hitbox.size(), 2u);
  ASSERT_EQ(kick->piedSkin.size(), 2u);
  ASSERT_EQ(kick->partTrail.size(), 2u);

  // The record fits the kick: a standstill kick flies, and its hit boxes count before R.
  const Punch& p = rec();
  EXPECT_GT(int(0.4f * float(p.AttackTime)), p.PrepTime);
  EXPECT_LT(p.HitboxTime, int(0.4f * float(p.AttackTime)));
  EXPECT_GE(p.sounds.size(), 6u);
  EXPECT_NE(kick->test1, 0);

  struct Part {
    hb::SceneObject* o;
    hb::Vec3 pos, scale;
  };
  hb::SceneObject* feet[2] = {&player->Pied1->object(), &player->Pied2->object()};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Part parts[] = {
        {&kick->partTrail[i]->object(), {0, -0.876f, 1}, {0.7f, 0.245f, 1}},
        {kick->Hitbox[i].get(), {0, -0.76f, 1}, {0.33f, 0.22f, 1}},
        {kick->piedSkin[i].get(), {0, -0.36f, 1}, {3.577959f, 1.276124f, 1}},
    };
    for (const Part& part : parts) {
      EXPECT_EQ(part.o->parent(), feet[i]) << part.o->name();
      EXPECT_EQ(part.o->localPosition(), part.pos) << part.o->name();
      EXPECT_EQ(part.o->localScale(), part.scale) << part.o->name();
      EXPECT_FLOAT_EQ(part.o->localRotation(), 0) << part.o->name();
    }
    hb::SceneObject& box = *kick->Hitbox[i];
    EXPECT_EQ(box.layer(), PlayerSideHitboxLayer);
    EXPECT_FALSE(box.activeSelf()) << "hit boxes rest off";
    EXPECT_EQ(box.getComponent<HitBoxDefault>()->Ability.get(), kick);
    EXPECT_EQ(box.getComponent<rebonSc>()->kickData.get(), kick);
    EXPECT_FALSE(box.getComponent<hb::Collider>()->isTrigger());
  }

  hb::Ref<hb::SceneObject> parts[] = {&kick->object(), kick->Hitbox[0].get(),
                                      kick->piedSkin[1].get(), &kick->partTrail[0]->object()};
  cc->equipPower(2);
  EXPECT_FALSE(player->Combat);
  w.step(1);
  for (const auto& r : parts) {
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->activeInHierarchy()) << "the kick's parts go with the power";
  }
}

// The run-up at set-up: hip speed and its angle to the aim give the bonus, the timing factor
// and with it the resolution step (where Dash drops).
TEST_F(KickWorld, TheRunUpSetsTheBonusAndTheResolutionStep) {
  struct Case {
    float speed2, angleDeg;
    float bonus, test4;
  };
  const Case cases[] = {
      {0, 0, 0, 0.4f},                         // standing still
      {175, 0, 3.5f, 0.9f},                    // full timing bonus
      {500, 0, 10, 0.9f},                      // full force bonus
      {600, 0, 10, 0.9f},                      // both clamped
      {105, 30, 2.1f, 0.4f + 105 / 350.f / 2}, // half the timing bonus at 30 degrees
      {300, 70, 0, 0.4f + 105 / 350.f / 2},    // no bonus: the last timing stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "|v|2 " << c.speed2 << " at " << c.angleDeg);
    const float a = c.angleDeg * hb::kPi / 180, s = std::sqrt(c.speed2);
    beforeFn = [&](int step) {
      if (step == 1) player->rb2->setVelocity({s * std::cos(a), s * std::sin(a)});
    };
    int dashEnd = 0;
    afterFn = [&](int step) {
      if (!dashEnd && !player->Dash) dashEnd = step;
    };
    press();
    release();
    run(1);
    EXPECT_NEAR(kick->angle, c.angleDeg, 0.05f);
    EXPECT_NEAR(kick->dashPowerAdd, c.bonus, 1e-2f);
    EXPECT_NEAR(kick->test4, c.test4, 1e-3f);
    beforeFn = nullptr;
    run(40, [&](int) { return dashEnd != 0; });
    EXPECT_EQ(dashEnd, int(kick->test4 * float(rec().AttackTime)));
    afterFn = nullptr;
    run(30, [&](int) { return !kick->enabled(); });
    w.step(30);
  }
}

TEST_F(KickWorld, APlainKickEndsAfterItsRecoveryAndGivesTheBodyBack) {
  int ended = 0;
  Scripts during{};
  afterFn = [&](int step) {
    if (step == 2) during = Scripts::of(*player);
  };
  press();
  release();
  run(60, [&](int step) {
    if (!kick->enabled()) ended = step;
    return ended != 0;
  });
  const int r = int(0.4f * float(rec().AttackTime));
  EXPECT_EQ(ended, r + rec().RecoveryTime - 2);
  EXPECT_FALSE(during.balances);
  EXPECT_FALSE(during.feet);
  EXPECT_TRUE(during.legs) << "the legs run until the resolution";
  EXPECT_TRUE(Scripts::of(*player).allOn());
  EXPECT_EQ(kick->time, 0);
  EXPECT_EQ(player->TO_REMOVE, -8);
  EXPECT_FALSE(player->Combat);
  EXPECT_FALSE(player->Dash);
  for (const auto& h : kick->Hitbox) EXPECT_FALSE(h->activeSelf());
  // The trails were started in the owner's colour at the first use.
  for (const auto& t : kick->partTrail) {
    EXPECT_TRUE(t->object().activeSelf());
    EXPECT_FLOAT_EQ(t->startColor.a, 0.3f);
    EXPECT_FLOAT_EQ(t->startColor.r, player->Char->col.r);
  }
}

TEST_F(KickWorld, HeldWithoutATouchTheFighterHangsLimpUntilTheButtonIsLetGo) {
  press();
  const int r = int(0.4f * float(rec().AttackTime));
  const int plainEnd = r + rec().RecoveryTime - 2;
  run(plainEnd + 10);
  EXPECT_TRUE(kick->enabled());
  EXPECT_TRUE(kick->end);
  EXPECT_LT(kick->timeRecovery, 0) << "the count keeps falling while held";
  EXPECT_FLOAT_EQ(player->stunBras, 20);
  EXPECT_FALSE(Scripts::of(*player).legs);
  EXPECT_FALSE(Scripts::of(*player).balances);
  release();
  w.step(1);
  EXPECT_FALSE(kick->enabled());
  EXPECT_TRUE(Scripts::of(*player).allOn());
}

TEST_F(KickWorld, ContactRulesCharactersFromHitboxTimeObjectsAtAnyStepNothingWhileIdle) {
  PlayerDirection& v = farEnemy();
  hb::RigidBody& crate = looseObject();
  // Idle: nothing is taken, the next use still sets up.
  kick->contactEnnemy(v.Char.get(), v.rb.get());
  kick->contactObject(v.rb.get());
  EXPECT_EQ(kick->time, 0);
  EXPECT_FALSE(kick->hitthings || kick->hittobj);

  struct Case {
    bool object;
    int step;
    bool taken;
  };
  const Case cases[] = {{false, rec().HitboxTime - 1, false},
                        {false, rec().HitboxTime, true},
                        {true, 1, true},
                        {true, rec().PrepTime - 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.object ? "object" : "character") << " at " << c.step);
    int timeAfter = -1, r = 0;
    bool boxesOn = false;
    afterFn = [&](int step) {
      if (step != c.step) return;
      r = kick->resolutionStep(); // set by this use's run-up
      if (c.object)
        kick->contactObject(&crate);
      else
        kick->contactEnnemy(v.Char.get(), v.rb.get());
      timeAfter = kick->time;
      boxesOn = kick->Hitbox[0]->activeSelf();
    };
    press();
    release();
    run(c.step);
    afterFn = nullptr;
    EXPECT_EQ(timeAfter, c.taken ? r - 1 : c.step);
    // A character switches the hit boxes off; an object leaves them on.
    EXPECT_EQ(boxesOn, !c.taken || c.object);
    run(60, [&](int) { return !kick->enabled(); });
    w.step(20);
  }
}

TEST_F(KickWorld, AHitStunsHurtsAndKnocksTheVictimAndReboundsTheKicker) {
  PlayerDirection& v = farEnemy();
  const Punch& p = rec();
  const int r = int(0.4f * float(p.AttackTime));
  Vec2 rebound{}, centre{};
  const size_t impactsBefore = audio().playCount("hit") + audio().playCount("punch");
  const int contact = p.HitboxTime + 1, resolved = contact + 1;
  afterFn = [&](int step) {
    if (step == contact) kick->contactEnnemy(v.Char.get(), v.rb2.get());
    if (step == resolved) {
      EXPECT_EQ(kick->time, r) << "the contact's next step resolves";
      rebound = player->rb->velocity();
      centre = v.Char->centre->velocity();
      EXPECT_FLOAT_EQ(cam->checkTime, p.CheckTime);
      EXPECT_FLOAT_EQ(cam->powerCheck, p.PowerCheck);
    }
  };
  press();
  release();
  run(resolved);
  EXPECT_NEAR(v.Char->MaxHp, 1000 - kick->test1 * p.Damage, 1e-3f);
  EXPECT_TRUE(v.Char->stun);
  EXPECT_NEAR(v.Char->stunDuration, p.StunTime / 1.7f, 1e-4f);
  expectNear(centre, Vec2{p.knockbackCenter * kick->test1, 0});
  // Aim (1, 0): (0.5, 1) x (20 test4 test1 + 15).
  const float k = kick->test4 * 20 * kick->test1 + 15;
  expectNear(rebound, Vec2{0.5f, 1} * k);
  EXPECT_EQ(audio().playCount("hit") + audio().playCount("punch"), impactsBefore + 1);
  EXPECT_FALSE(kick->GrabEnnemy) << "not held: no grab";
  EXPECT_FALSE(v.Char->Ally);
  afterFn = nullptr;
  run(60, [&](int) { return !kick->enabled(); });
  EXPECT_EQ(n, resolved + p.RecoveryTime - 2);
}

TEST_F(KickWorld, HeldTheKickGrabsTheEnemyCarriesItAtTheBootAndThrowsItOnRelease) {
  PlayerDirection& v = farEnemy();
  const Punch& p = rec();
  const int r = int(0.4f * float(p.AttackTime));
  const Vec2 from = v.rb->position();
  float armBlock = 0;
  afterFn = [&](int step) {
    if (step == p.HitboxTime + 1) kick->contactEnnemy(v.Char.get(), v.rb.get());
    if (step == p.HitboxTime + 2) armBlock = player->stunBras;
  };
  press({1, 0});
  run(r);
  ASSERT_TRUE(kick->GrabEnnemy);
  EXPECT_TRUE(v.Char->Ally);
  EXPECT_EQ(v.rb->object().layer(), PlayerSideLayer);
  EXPECT_TRUE(v.Char->stun);
  EXPECT_NEAR(v.Char->stunDuration, 5 / 1.7f, 1e-4f);
  EXPECT_FLOAT_EQ(armBlock, 20);

  // Carried: the torso goes to the anchor, ten boot offsets beyond the boot.
  afterFn = nullptr;
  Vec2 anchor{};
  afterFn = [&](int) {
    const Vec2 b = kick->piedSkin[0]->position2(), f = player->Pied1->position();
    anchor = b + (b - f) * 10;
  };
  run(10);
  EXPECT_TRUE(kick->GrabEnnemy);
  // Pulled from 40 units away to the anchor; its other limbs, dragged along by the joints,
  // hold it a little off.
  EXPECT_GT((from - anchor).magnitude(), 30);
  EXPECT_LT((v.rb->position() - anchor).magnitude(), 2);

  // Let go: thrown along the joystick, the kicker recoils, the body hurts what it strikes.
  player->direction = {0.6f, 0.8f};
  Vec2 thrown{}, recoil{};
  afterFn = [&](int) {
    thrown = v.Char->centre->velocity();
    recoil = player->rb->velocity();
  };
  const size_t throwsBefore = audio().playCount("slash");
  release();
  w.step(1);
  EXPECT_FALSE(kick->enabled());
  EXPECT_FALSE(kick->GrabEnnemy);
  expectNear(thrown, Vec2{0.6f, 0.8f} * 80);
  expectNear(recoil, Vec2{0.6f, 0.8f} * -75);
  EXPECT_EQ(audio().playCount("slash"), throwsBefore + 1);
  EXPECT_TRUE(v.Char->stun);
  EXPECT_NEAR(v.Char->stunDuration, 4 / 1.7f, 1e-4f);
  ASSERT_TRUE(v.Char->selfDam);
  EXPECT_TRUE(v.Char->selfDam->activeSelf());
  afterFn = nullptr;
  EXPECT_TRUE(v.Char->Ally);
  w.step(55); // a little over 1 s
  EXPECT_FALSE(v.Char->Ally) << "back with the enemies 1 s after the throw";
  EXPECT_EQ(v.rb->object().layer(), EnemySideLayer);
}

// Held kicks that do not carry on: a boss is only stunned; a carried enemy whose stun ends is
// thrown at once, without the throw sound.
TEST_F(KickWorld, ABossIsNeverCarriedAndAnEnemyWhoseStunEndsIsThrownSilently) {
  const Punch& p = rec();
  const int contact = p.HitboxTime + 1;
  PlayerDirection& boss = farEnemy();
  boss.Char->boss = true;
  afterFn = [&](int step) {
    if (step == contact) kick->contactEnnemy(boss.Char.get(), boss.rb.get());
  };
  press();
  run(contact + 1);
  EXPECT_FALSE(kick->GrabEnnemy);
  EXPECT_FALSE(boss.Char->Ally);
  EXPECT_NEAR(boss.Char->stunDuration, p.StunTime / 1.7f, 1e-4f);
  release();
  run(60, [&](int) { return !kick->enabled(); });
  w.step(10);

  PlayerDirection& v = farEnemy();
  Vec2 thrown{};
  afterFn = [&](int step) {
    if (step == contact) kick->contactEnnemy(v.Char.get(), v.rb.get());
    if (step == contact + 4) thrown = v.Char->centre->velocity();
  };
  beforeFn = [&](int step) {
    if (step == contact + 4) v.Char->RemoveStun(); // its stun runs out
  };
  press({0, 1});
  run(contact + 3);
  ASSERT_TRUE(kick->GrabEnnemy);
  const size_t throwsBefore = audio().playCount("slash");
  run(1);
  EXPECT_FALSE(kick->GrabEnnemy);
  EXPECT_TRUE(kick->enabled()) << "the held kick hangs on";
  expectNear(thrown, Vec2{0, 80});
  EXPECT_EQ(audio().playCount("slash"), throwsBefore);
  EXPECT_TRUE(v.Char->stun);
  EXPECT_TRUE(v.Char->Ally);
  EXPECT_TRUE(v.Char->selfDam->activeSelf());
}

TEST_F(KickWorld, ObjectsAreKickedAwayOrCarriedAndThrownAndAStaticOneIsDropped) {
  struct Case {
    const char* name;
    bool held, isStatic;
  };
  const Case cases[] = {{"kicked", false, false}, {"carried", true, false}, {"static", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hb::RigidBody& crate = looseObject(c.isStatic);
    // Touched in the crouch: resolved in the next step.
    Vec2 crateSpeed{}, ownerSpeed{}, anchor{}, cratePos{};
    int resolved = 0;
    afterFn = [&](int step) {
      if (step == 2) kick->contactObject(&crate);
      if (step == 3) {
        resolved = kick->time;
        crateSpeed = crate.velocity();
        cratePos = crate.position();
        ownerSpeed = player->rb->velocity();
        const Vec2 b = kick->piedSkin[0]->position2(), f = player->Pied1->position();
        anchor = b + (b - f) * 10;
      }
    };
    press({1, 0});
    if (!c.held) release();
    run(3);
    EXPECT_EQ(resolved, kick->resolutionStep());
    if (!c.held) {
      expectNear(crateSpeed, Vec2{50, 0});
      expectNear(ownerSpeed, Vec2{-(kick->test4 * 20 + 5), 0});
      EXPECT_FALSE(kick->GrabObject);
    } else if (c.isStatic) {
      EXPECT_FALSE(kick->GrabObject) << "it cannot move: dropped at the first carry step";
      EXPECT_EQ(crate.object().layer(), LooseObjectLayer);
      EXPECT_TRUE(crate.object().compareTag(ObjectTag));
    } else {
      EXPECT_TRUE(kick->GrabObject);
      EXPECT_EQ(crate.object().layer(), PlayerSideHitboxLayer) << "it strikes while carried";
      EXPECT_TRUE(crate.object().compareTag(WeaponTag));
      expectNear(cratePos, anchor);
      expectNear(crateSpeed, Vec2{5, 0});
      // Let go: thrown when the recovery runs out.
      player->direction = {-1, 0};
      afterFn = [&](int) { crateSpeed = crate.velocity(); };
      release();
      run(rec().RecoveryTime, [&](int) { return !kick->enabled(); });
      EXPECT_FALSE(kick->enabled());
      EXPECT_FALSE(kick->GrabObject);
      expectNear(crateSpeed, Vec2{-30, 0});
      EXPECT_EQ(crate.object().layer(), LooseObjectLayer);
      EXPECT_TRUE(crate.object().compareTag(ObjectTag));
    }
    afterFn = nullptr;
    release();
    run(60, [&](int) { return !kick->enabled(); });
    EXPECT_FALSE(kick->enabled());
    w.step(10);
  }
}

// Stunned while carrying: the enemy is let go at 40 along the joystick, still thrown (stun,
// thrown-body damage, side change for 1 s), the fighter's scripts come back, and its speeds
// are divided by 1.1 twice (the abort runs at both stun checks of the step).
TEST_F(KickWorld, AStunWhileCarryingLetsTheEnemyGoAndSlowsTheFighter) {
  const Punch& p = rec();
  const int contact = p.HitboxTime + 1, stunned = contact + 3;
  PlayerDirection& v = farEnemy();
  Vec2 let{}, owner{};
  Scripts scripts{};
  beforeFn = [&](int step) {
    if (step != stunned) return;
    player->Char->StunActivate(2);
    player->direction = {0, -1}; // the stun cleared it; the joystick is still held down
    player->rb->setVelocity({12.1f, 0});
  };
  afterFn = [&](int step) {
    if (step == contact) kick->contactEnnemy(v.Char.get(), v.rb.get());
    if (step == stunned) {
      let = v.Char->centre->velocity();
      owner = player->rb->velocity();
      scripts = Scripts::of(*player);
    }
  };
  press({1, 0});
  run(stunned - 1);
  ASSERT_TRUE(kick->GrabEnnemy);
  run(1);
  EXPECT_FALSE(kick->enabled());
  EXPECT_FALSE(kick->GrabEnnemy);
  EXPECT_EQ(kick->time, 0);
  expectNear(let, Vec2{0, -40});
  expectNear(owner, Vec2{10, 0});
  EXPECT_TRUE(scripts.allOn());
  EXPECT_TRUE(v.Char->stun);
  EXPECT_NEAR(v.Char->stunDuration, 4 / 1.7f, 1e-4f);
  EXPECT_TRUE(v.Char->Ally);
  EXPECT_TRUE(v.Char->selfDam->activeSelf());
  EXPECT_EQ(player->TO_REMOVE, -8);
  EXPECT_FALSE(player->Combat);
}

// A kick aimed down at the floor bounces off it once: the flight starts again from PrepTime
// along the reflected aim. No bounce before HitboxTime, and none a second time.
TEST_F(KickOverFloor, AKickAimedAtTheFloorBouncesOnceAlongTheReflectedAim) {
  const Punch& p = rec();
  const Vec2 aim = Vec2{1, -1}.normalized();
  int bouncedAt = 0, timeAfter = 0;
  Vec2 dirAfter{};
  afterFn = [&](int step) {
    if (step == 2) kick->bounce({0, 1}); // too early: ignored
  };
  beforeFn = [&](int step) {
    if (!bouncedAt && kick->Bounce) {
      bouncedAt = step;
      timeAfter = kick->time;
      dirAfter = kick->dirHit;
    }
  };
  press(aim);
  run(40, [&](int) { return bouncedAt != 0 || !kick->enabled(); });
  ASSERT_NE(bouncedAt, 0) << "the boots met the floor in flight";
  EXPECT_GT(bouncedAt, 2);
  EXPECT_EQ(timeAfter, p.PrepTime);
  expectNear(dirAfter, Vec2{aim.x, -aim.y}, 0.02f);
  EXPECT_TRUE(kick->enabled());
  const int t = kick->time;
  kick->bounce({0, 1});
  EXPECT_EQ(kick->time, t) << "once per use";
}

// The real path: the boot hit boxes meet an enemy in front of the kicker.
TEST_F(KickWorld, TheBootsHitAnEnemyInFront) {
  PlayerDirection& v = w.fighter("enemy", {1.6f, 0});
  if (auto* ai = v.object().getComponent<ennemyManag>()) ai->cancelInvoke();
  w.step(1);
  v.Char->MaxHp = v.Char->MAXHPt = 1000;
  press({1, 0});
  release();
  run(60, [&](int) { return !kick->enabled(); });
  EXPECT_FALSE(kick->enabled());
  EXPECT_NEAR(v.Char->MaxHp, 1000 - rec().Damage, 1e-3f);
  EXPECT_TRUE(v.Char->stun);
  EXPECT_FALSE(v.Char->Ally);
}

// The take-off sound grows with the run-up and, like the kick's other sounds, obeys the
// effects switch (priority 127 mutes it).
TEST_F(KickWorld, TheTakeOffSoundGrowsWithTheRunUpAndObeysTheEffectsSwitch) {
  struct Case {
    float speed2;
    int priority;
    bool played;
    float volume;
  };
  const Case cases[] = {{400, 128, true, 0.2f}, {100, 128, true, 0.05f}, {400, 127, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "|v|2 " << c.speed2 << ", priority " << c.priority);
    source->priority = c.priority;
    beforeFn = [&](int step) {
      if (step == 1) player->rb2->setVelocity({std::sqrt(c.speed2), 0});
    };
    audio().clearPlays();
    press();
    release();
    run(1);
    size_t count = 0;
    float volume = -1;
    for (const hb::PlayRecord& r : audio().plays())
      if (r.clipName == "whoosh") ++count, volume = r.volume;
    EXPECT_EQ(count, c.played ? 1u : 0u);
    if (c.played) {
      EXPECT_NEAR(volume, c.volume, 1e-4f);
    }
    beforeFn = nullptr;
    run(60, [&](int) { return !kick->enabled(); });
    w.step(10);
  }
}

// A press while a kick runs aborts it and starts a fresh use in the next step.
TEST_F(KickWorld, APressDuringAKickStartsItAfresh) {
  PlayerDirection& v = farEnemy();
  afterFn = [&](int step) {
    if (step == rec().HitboxTime + 1) kick->contactEnnemy(v.Char.get(), v.rb.get());
  };
  press({1, 0});
  run(rec().HitboxTime + 3);
  ASSERT_TRUE(kick->GrabEnnemy);
  afterFn = nullptr;
  press({0, 1});
  EXPECT_FALSE(kick->GrabEnnemy) << "the abort let the enemy go";
  EXPECT_TRUE(kick->enabled());
  EXPECT_EQ(kick->time, 0);
  run(1);
  EXPECT_EQ(kick->time, 1);
  EXPECT_FALSE(kick->end);
  expectNear(kick->dirHit, Vec2{0, 1});
  EXPECT_TRUE(player->Combat && player->Dash);
  EXPECT_TRUE(kick->Hitbox[0]->activeSelf());
}

} // namespace
